// The order's figures on the glass after a sequence of contexts: each is drawn whole and at
// its size when it fits, smaller and then cut only when it does not, and its label stays
// whole beside it.
#include "tests/common/CliRender.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRect>
#include <QtTest>

// The meta-object compiler reads raw strings as plain ones and loses count of the braces
// in these fixtures; it needs none of them.
#ifndef Q_MOC_RUN
namespace {

QByteArray line(const QByteArray& name, const QByteArray& cost) {
  return R"({"primary": {"name": ")" + name + R"(", "quantity": 1, "price": ")" + cost + R"(", "cost": ")" + cost +
         R"(", "modifiers": []}})";
}

const QList<QByteArray> kLines{line("Борщ с говядиной", "510"), line("Пельмени сибирские", "620"), line("Морс клюквенный", "360"),
                               line("Сырники со сметаной", "390.50"), line("Чай чёрный с чабрецом", "290")};

// An order of the first `count` lines, with extra order fields.
QByteArray order(qsizetype count, const Json& extra = Json::object(), const QList<QByteArray>& lines = kLines,
                 const std::string& rounding = "Down") {
  Json items = Json::array();
  for (qsizetype i = 0; i < count; ++i) items.push_back(Json::parse(lines[i].toStdString()));
  return TestContext::load("empty_order")
      .set("/roundingRule", rounding)
      .set("/order/number", "47")
      .withLines(items)
      .set("/order/loyalty", Json{{"loyaltyEnabled", true},
                                  {"bonusEarnEnabled", true},
                                  {"orderPointsEarned", 242},
                                  {"promotionsApplied", 1}})
      .merge("/order", extra)
      .bytes();
}

QByteArray banquet(const QByteArray& cost, const std::string& discount) {
  return order(1, {{"discountAmount", discount}}, {line("Банкет", cost)}, "None");
}

const QByteArray kIdle = TestContext::load("idle").bytes();
const Json kDiscount{{"discountAmount", "120.27"}};

QString spaced(QString text) {
  return text.replace(QChar(0x00A0), u' ');
}

// The text item that reads the text (no-break spaces read as spaces), anywhere on screen.
QJsonObject textItem(const CliRender& render, const QString& text) {
  for (const QJsonValue& item : render.items)
    if (item["kind"].toString() == u"text" && spaced(item["text"].toString()) == text) return item.toObject();
  return {};
}

QRect glyphs(const QJsonObject& item) {
  const QJsonArray box = item["glyphs"].toArray();
  return QRect(box.at(0).toInt(), box.at(1).toInt(), box.at(2).toInt(), box.at(3).toInt());
}

// Drawn smaller than its font: its glyphs are lower than a line of that font.
bool drawnSmaller(const QJsonObject& item) {
  return item["glyphs"].toArray().at(3).toInt() < 1.1 * item["px"].toInt();
}

}  // namespace
#endif

class TestAmountFit : public QObject {
  Q_OBJECT

 private slots:
  void figuresAreDrawnWhole_data() {
    QTest::addColumn<QList<QByteArray>>("contexts");
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QStringList>("atSize");  // drawn whole at their font's size
    QTest::addColumn<QStringList>("whole");   // drawn whole, smaller if need be
    const QStringList labels{"СУММА ЗАКАЗА", "ИТОГО"};

    QTest::newRow("the first order after start, then a longer one")
        << QList<QByteArray>{order(1), order(3)} << QStringList{"--preset", "classic", "--size", "1920x1080"}
        << QStringList{"1 490", "1 490 ₽"} << labels;
    QTest::newRow("an order that grows line by line")
        << QList<QByteArray>{order(1), order(2), order(4, kDiscount)} << QStringList{"--preset", "basic", "--size", "1000x1000"}
        << QStringList{"1 880.50", "—120.27", "1 760 ₽"} << labels;
    QTest::newRow("a new order after the idle screen")
        << QList<QByteArray>{order(1), kIdle, order(5, kDiscount)} << QStringList{"--preset", "modern", "--size", "1024x768"}
        << QStringList{"2 170.50", "—120.27", "2 050 ₽", "+ 242"} << labels;
    QTest::newRow("paid with change") << QList<QByteArray>{order(1),
                                                           order(5, {{"status", "Closed"}, {"changeAmount", "449.77"}})}
                                      << QStringList{"--preset", "modern", "--theme", "dark", "--size", "1024x768"}
                                      << QStringList{"449.77 ₽", "2 170 ₽"} << QStringList{"Сдача "};
    QTest::newRow("a long total beside its label")
        << QList<QByteArray>{order(1), banquet("1234959.60", "0")} << QStringList{"--preset", "modern", "--size", "1024x768"}
        << QStringList{"1 234 959.60", "1 234 959.60 ₽"} << labels;
    QTest::newRow("fifteen digits with kopecks")
        << QList<QByteArray>{order(1), banquet("123456789012345.67", "1234567.89")}
        << QStringList{"--preset", "basic", "--size", "1024x768"} << QStringList{"—1 234 567.89"}
        << labels + QStringList{"123 456 789 012 345.67", "123 456 787 777 777.78 ₽"};
  }
  void figuresAreDrawnWhole() {
    QFETCH(QList<QByteArray>, contexts);
    QFETCH(QStringList, arguments);
    QFETCH(QStringList, atSize);
    QFETCH(QStringList, whole);
    const CliRender render = CliRender::runSequence(contexts, arguments + QStringList{"--step-ms", "2300"});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QString all = spaced(render.texts().join(" | "));
    QList<QRect> drawn;
    for (const QString& text : atSize + whole) {
      const QJsonObject item = textItem(render, text);
      QVERIFY2(!item.isEmpty(), qPrintable(text + " is not on screen: " + all));
      QVERIFY2(!item["truncated"].toBool(), qPrintable(text + " is cut"));
      if (atSize.contains(text)) QVERIFY2(!drawnSmaller(item), qPrintable(text + " is drawn smaller though it fits"));
      // A figure and its label side by side, never one over the other.
      for (const QRect& other : drawn) QVERIFY2(!glyphs(item).intersects(other), qPrintable(text + " is drawn over another text"));
      drawn << glyphs(item);
    }
  }

  // A figure wider than any row is drawn smaller, then cut; its label and currency stay.
  void runawayTotalKeepsItsLabel() {
    const CliRender render =
        CliRender::runSequence({order(1), banquet("1000000000000000000000000000000", "0")}, {"--preset", "basic", "--size", "1024x768", "--step-ms", "2300"});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QJsonObject label = textItem(render, "ИТОГО");
    QVERIFY(!label.isEmpty());
    QVERIFY(!label["truncated"].toBool());
    bool totalCut = false;
    for (const QJsonObject& item : render.inside("WidgetAnimatedCounter"))
      if (item["text"].toString().startsWith(u"1\u00A0000") && item["text"].toString().endsWith(u'₽'))
        totalCut = item["truncated"].toBool() && drawnSmaller(item);
    QVERIFY2(totalCut, qPrintable(spaced(render.texts().join(" | "))));
  }
};

QTEST_MAIN(TestAmountFit)
#include "test_amount_fit.moc"

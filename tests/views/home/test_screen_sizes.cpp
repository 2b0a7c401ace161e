// The guest screen at the sizes and in the looks where it used to give way: realistic contexts
// rendered by guest-display-cli and checked through the scene's items.
#include "tests/common/CliRender.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include <QJsonArray>
#include <QJsonObject>
#include <QRegularExpression>
#include <QtTest>
#include <algorithm>

namespace {

QByteArray fixture(const QString& name) {
  return name.isEmpty() ? QByteArray() : TestContext::load(name.toStdString()).bytes();
}

// The size a text is drawn at: a fitted text reports the size it shrank to.
int drawnPx(const QJsonObject& item) {
  return item.contains("pxDrawn") ? item["pxDrawn"].toInt() : item["px"].toInt();
}

QList<QJsonObject> textsOf(const CliRender& render, const QString& widget) {
  QList<QJsonObject> texts;
  for (const QJsonObject& item : render.inside(widget))
    if (item["kind"].toString() == u"text") texts << item;
  return texts;
}

bool isFigure(const QString& text) {
  static const QRegularExpression figure(QStringLiteral("^[+\\-—]?\\s?[\\d\\x{00A0} .]+(\\s?₽)?$"));
  return figure.match(text.trimmed()).hasMatch();
}

}  // namespace

class TestScreenSizes : public QObject {
  Q_OBJECT

 private slots:
  void guestScreen_data() {
    QTest::addColumn<QString>("context");  // a context of tests/data/contexts, "" for none yet
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("size");
    QTest::addColumn<QStringList>("checks");  // besides "no text under 12 px", which every row checks
    QTest::newRow("invitation, square") << "invitation" << "basic" << "light" << "1000x1000" << QStringList{"invitation"};
    QTest::newRow("invitation, classic") << "invitation" << "classic" << "light" << "1024x768" << QStringList{"invitation"};
    QTest::newRow("invitation, 7-inch") << "invitation" << "modern" << "dark" << "800x480" << QStringList{"invitation"};
    QTest::newRow("invitation, portrait") << "invitation" << "basic" << "light" << "1080x1920"
                                          << QStringList{"invitation", "stacked"};
    QTest::newRow("known guest, square classic") << "known_guest" << "classic" << "light" << "1000x1000"
                                                 << QStringList{"name", "totalLargest"};
    QTest::newRow("known guest, classic dark") << "known_guest" << "classic" << "dark" << "1920x1080" << QStringList{"totalLargest"};
    QTest::newRow("long name, 7-inch") << "long_guest_name" << "modern" << "light" << "800x480" << QStringList{"totalLargest"};
    QTest::newRow("before the first order") << "" << "basic" << "light" << "1920x1080" << QStringList{"welcome"};
    QTest::newRow("before the first order, portrait") << "" << "modern" << "dark" << "1080x1920" << QStringList{"welcome"};
    QTest::newRow("dishes, 7-inch") << "dishes" << "classic" << "light" << "800x480" << QStringList{"oneDish"};
    QTest::newRow("dishes, portrait") << "dishes" << "basic" << "dark" << "1080x1920" << QStringList{"stacked"};
    QTest::newRow("known guest, portrait") << "known_guest" << "classic" << "light" << "1080x1920" << QStringList{"tiles"};
    // The first order after the welcome: the tiles were once made while the columns were
    // hidden and never placed (their texts over the first line).
    QTest::newRow("long name, portrait") << "long_guest_name" << "basic" << "dark" << "1080x1920" << QStringList{"tiles"};
    QTest::newRow("promotion, portrait") << "promotion" << "basic" << "light" << "1080x1920" << QStringList{"tiles"};
    QTest::newRow("promotion price, classic") << "promotion" << "classic" << "light" << "1024x768" << QStringList{"price"};
    QTest::newRow("promotion price, modern dark") << "promotion" << "modern" << "dark" << "1000x1000" << QStringList{"price"};
  }
  void guestScreen() {
    QFETCH(QString, context);
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QString, size);
    QFETCH(QStringList, checks);
    const CliRender render = CliRender::run(fixture(context), {"--preset", preset, "--theme", theme, "--size", size});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const int width = size.section(u'x', 0, 0).toInt();

    for (const QJsonValue& value : render.items) {
      const QJsonObject item = value.toObject();
      if (item["kind"].toString() != u"text" || item["text"].toString().trimmed().isEmpty()) continue;
      QVERIFY2(drawnPx(item) >= 12, qPrintable(item["name"].toString() + u' ' + item["text"].toString()));
    }

    if (checks.contains(u"invitation")) {
      // The invitation fills the room beside the code, never a narrow column of single words;
      // the greeting keeps at least the size of the order's own lines.
      const QList<QJsonObject> texts = textsOf(render, QStringLiteral("WidgetAnonym"));
      QCOMPARE(texts.size(), 2);
      const QJsonObject panel = render.widget(QStringLiteral("WidgetAnonym"));
      const QJsonObject code = render.widget(QStringLiteral("WidgetBarcode"));
      QVERIFY2(texts[1]["w"].toInt() >= (panel["w"].toInt() - code["w"].toInt()) / 2, qPrintable(QString::number(texts[1]["w"].toInt())));
      QVERIFY(!texts[1]["truncated"].toBool());
      int body = 1000;
      for (const QJsonObject& line : textsOf(render, QStringLiteral("WidgetOrderItem"))) body = std::min(body, drawnPx(line));
      QVERIFY2(drawnPx(texts[0]) >= body, qPrintable(QStringLiteral("%1 < %2").arg(drawnPx(texts[0])).arg(body)));
    }
    if (checks.contains(u"name")) {
      const QJsonObject name = render.text(QStringLiteral("WidgetClient"), QStringLiteral("АННА"));
      QVERIFY2(!name.isEmpty() && !name["truncated"].toBool(), qPrintable(render.texts().join(u'|')));
    }
    if (checks.contains(u"totalLargest")) {
      // The total outweighs every other figure of the order panel: tiles, lines, the sum.
      QJsonObject total;
      for (const QJsonObject& item : textsOf(render, QStringLiteral("WidgetAnimatedCounter")))
        if (item["text"].toString().endsWith(u'₽') && item["y"].toInt() >= total["y"].toInt()) total = item;
      QVERIFY(!total.isEmpty());
      for (const QJsonValue& value : render.items) {
        const QJsonObject item = value.toObject();
        if (item["kind"].toString() != u"text" || item == total || !isFigure(item["text"].toString())) continue;
        const QString widget = item["name"].toString();
        if (!widget.startsWith(u"WidgetOrder") && widget != u"WidgetAnimatedCounter") continue;
        QVERIFY2(drawnPx(item) < drawnPx(total), qPrintable(item["text"].toString()));
      }
    }
    if (checks.contains(u"welcome")) {
      QVERIFY(!render.widget(QStringLiteral("WidgetWelcome")).isEmpty());
      QVERIFY(render.widget(QStringLiteral("WidgetOrder")).isEmpty());
      QCOMPARE(render.texts(), QStringList{QStringLiteral("ДОБРО ПОЖАЛОВАТЬ")});
    }
    if (checks.contains(u"stacked")) {
      const QJsonObject order = render.widget(QStringLiteral("WidgetOrder"));
      QCOMPARE(order["x"].toInt(), 0);
      QCOMPARE(order["w"].toInt(), width);
      const QJsonObject guest = render.widget(QStringLiteral("WidgetAnonym"));
      QVERIFY(guest["y"].toInt() >= order["y"].toInt() + order["h"].toInt() - 1);
      QVERIFY(guest["w"].toInt() >= width * 9 / 10);
    }
    if (checks.contains(u"tiles")) {
      // The loyalty tiles sit between the lines and the totals, laid out whole.
      const QJsonObject summary = render.widget(QStringLiteral("WidgetOrderSummary"));
      const auto label = std::find_if(render.items.begin(), render.items.end(), [](const QJsonValue& value) {
        return value["text"].toString() == u"АКЦИЙ СРАБОТАЛО";
      });
      QVERIFY2(label != render.items.end(), qPrintable(render.texts().join(u'|')));
      const QJsonObject tile = label->toObject();
      QVERIFY2(tile["y"].toInt() > summary["y"].toInt() - 300 && tile["y"].toInt() < summary["y"].toInt(),
               qPrintable(QStringLiteral("tile label at %1, totals at %2").arg(tile["y"].toInt()).arg(summary["y"].toInt())));
    }
    if (checks.contains(u"oneDish")) {
      int cards = 0;
      for (const QJsonValue& value : render.items)
        if (value["kind"].toString() == u"widget" && value["name"].toString() == u"WidgetRecommendation") ++cards;
      QCOMPARE(cards, 1);
    }
    if (checks.contains(u"price")) {
      // The price stands whole on one line of the title, sign included.
      QVERIFY2(!render.text(QStringLiteral("WidgetPromoName"), QStringLiteral("1\u00A0500\u00A0₽")).isEmpty(),
               qPrintable(render.texts().join(u'|')));
    }
  }

  // A known guest's order, then an anonymous one (as a shift goes on the live display): the
  // invitation that arrives later is drawn, and the greeting keeps to one line.
  void invitationAfterAKnownGuest() {
    const CliRender render = CliRender::runSequence({fixture(QStringLiteral("known_guest")), fixture(QStringLiteral("invitation"))},
                                                    {"--size", "800x800"});
    QVERIFY2(render.exitCode == 0, render.err.constData());
    const QList<QJsonObject> texts = textsOf(render, QStringLiteral("WidgetAnonym"));
    QCOMPARE(texts.size(), 2);
    QVERIFY(texts[1]["text"].toString().startsWith(QStringLiteral("ОТСКАНИРУЙТЕ")));
    QVERIFY(texts[1]["glyphs"].toArray()[2].toInt() > 0);
  }
};

QTEST_GUILESS_MAIN(TestScreenSizes)
#include "test_screen_sizes.moc"

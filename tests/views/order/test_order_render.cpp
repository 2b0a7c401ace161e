/*
 * Renders orders through the command-line tool and checks where texts and widgets land on the
 * screen. The builders assemble an order's JSON from line fragments and a loyalty block. That JSON
 * then goes either through render(), which runs the tool once at 1024x768 and returns its list of
 * items, or through CliRender::runSequence, which takes several contexts in a row and whose items
 * are judged against the last one. The tests find items by widget name or drawn text and compare
 * their boxes in pixels, so they depend on the widget names and on dish names being drawn in upper
 * case.
 */
#include "tests/common/CliRender.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// Cost goes in unquoted, so it has to be a valid JSON number, and the name is not escaped, so it
// must hold no quotes or backslashes. The rest lands after the closing brace of "primary", beside
// it and not inside, and must bring its own leading comma.
QByteArray line(const QString& name, const QString& cost, const QByteArray& rest = QByteArray()) {
  return QStringLiteral(R"({"primary": {"name": "%1", "quantity": 1, "price": %2, "cost": %2, "modifiers": []}%3})")
      .arg(name, cost, QString::fromUtf8(rest))
      .toUtf8();
}

// An order of these lines with this loyalty block.
QByteArray context(const QList<QByteArray>& lines, const QByteArray& loyalty) {
  Json items = Json::array();
  for (const QByteArray& line : lines) items.push_back(Json::parse(line.toStdString()));
  return TestContext::load("empty_order")
      .set("/order/loyalty", Json::parse(loyalty.toStdString()))
      .withLines(items)
      .bytes();
}

// The visible texts of a rendered home screen.
QJsonArray render(const QByteArray& contextJson, const QStringList& extra = {}) {
  // The directory and both files in it vanish when this function returns, so the items are read
  // before that.
  QTemporaryDir dir;
  const QString contextPath = dir.filePath("context.json");
  const QString itemsPath = dir.filePath("items.json");
  QFile file(contextPath);
  file.open(QIODevice::WriteOnly);
  file.write(contextJson);
  // Closing flushes the context to disk; the tool started next could otherwise read an empty or
  // partial file.
  file.close();
  QProcess process;
  // The size here is the one the tests count on when they start a search for the topmost or
  // leftmost item from 768 or 1024.
  process.start(binaryPath("tools/cli/guest-display-cli"),
                QStringList{"render", "--context", contextPath, "--size", "1024x768", "--out", dir.filePath("shot.png"),
                            "--items", itemsPath} +
                    extra);
  // A tool that does not start, runs over a minute or exits with an error ends the whole test
  // program, not just the current test.
  if (!process.waitForFinished(60000) || process.exitCode() != 0)
    qFatal("render failed: %s", process.readAllStandardError().constData());
  QFile items(itemsPath);
  items.open(QIODevice::ReadOnly);
  return QJsonDocument::fromJson(items.readAll()).array();
}

// Keeps the order of the items. An entry without a text reads as an empty string, so callers that
// filter by text pass over it.
QList<QJsonObject> named(const QJsonArray& items, const QString& widget) {
  QList<QJsonObject> found;
  for (const QJsonValue& item : items)
    if (item["name"].toString() == widget) found << item.toObject();
  return found;
}

// Matches the whole text, case included: a dish given as "Суп" has to be looked up as "СУП".
bool hasText(const QJsonArray& items, const QString& text) {
  for (const QJsonValue& item : items)
    if (item["text"].toString() == text) return true;
  return false;
}

// The modifiers end up beside "primary", whose own list stays empty: two of them give {"primary":
// {..., "modifiers": []}, "modifiers": [{...}, {...}]}. The comma goes before each entry but the
// first.
QByteArray withModifiers(const QString& name, const QStringList& modifiers) {
  QByteArray list;
  for (const QString& modifier : modifiers)
    list += QStringLiteral(R"(%1{"name": "%2", "quantity": 1, "price": 10, "cost": 10})")
                .arg(list.isEmpty() ? "" : ",", modifier)
                .toUtf8();
  return line(name, "100", ", \"modifiers\": [" + list + "]");
}

const QByteArray kTiles = R"({"loyaltyEnabled": true, "bonusEarnEnabled": true, "promotionsApplied": 1, "orderPointsEarned": 12})";

// Lines of one to a dozen words with up to three modifiers, the same for a seed.
QByteArray randomOrder(quint32 seed) {
  static const QStringList words = QStringLiteral("суп борщ пельмени сибирские домашние с тонким тестом и сметаной соус "
                                                  "сырный гарнир картофель по-деревенски")
                                       .split(u' ');
  // All choices are drawn from this one generator in a fixed sequence, so adding, dropping or
  // moving a draw, or editing the word list, changes the orders that the seeds stand for.
  QRandomGenerator random(seed);
  const auto phrase = [&](int most) {
    QStringList picked;
    // The upper bound is exclusive, hence the + 1: phrase(6) gives one to six words, and a word
    // may repeat.
    for (int i = random.bounded(1, most + 1); i > 0; --i) picked << words[random.bounded(int(words.size()))];
    return picked.join(u' ');
  };
  QList<QByteArray> lines;
  // One to 25 lines, each with none to three modifiers.
  for (int i = random.bounded(1, 26); i > 0; --i) {
    QStringList modifiers;
    for (int m = random.bounded(4); m > 0; --m) modifiers << phrase(6);
    lines << withModifiers(phrase(12), modifiers);
  }
  // Draws 0 to 6 of 0 to 9 show the tiles, so about seven orders in ten have less room for the
  // list.
  return context(lines, random.bounded(10) < 7 ? kTiles : QByteArray(R"({"loyaltyEnabled": false})"));
}

// The upper-case name of the order's last line, as drawn.
QString lastLineName(const QByteArray& contextJson) {
  const QJsonArray lines = QJsonDocument::fromJson(contextJson)["order"]["orderItems"].toArray();
  return lines.last()["primary"]["name"].toString().toUpper();
}

}  // namespace

// A slot ending in _data supplies the rows for the slot of the same name, which runs once for each
// row.
class TestOrderRender : public QObject {
  Q_OBJECT

 private slots:
  void pricesFormOneRightAlignedColumn() {
    // The free modifier counts too: its zero price is expected in the column like the others.
    const QByteArray modifiers =
        R"(, "modifiers": [{"name": "Упаковка", "quantity": 1, "price": 20, "cost": 20},
                           {"name": "Без лука", "quantity": 1, "price": 0, "cost": 0}])";
    // Prices of very different widths, from 1 to 12450.5, show whether the column is aligned on
    // the right; aligned on the left, their right edges would differ.
    const QByteArray compound =
        R"({"primary": {"name": "Пицца [30 см] Маргарита", "quantity": 1, "price": 500, "cost": 500, "modifiers": [
              {"name": "Сыр", "quantity": 2, "price": 50, "cost": 100}]},
            "secondary": {"name": "Пепперони", "quantity": 1, "price": 12450.5, "cost": 12450.5, "modifiers": []}})";
    const QJsonArray items = render(context(
        {line("Суп", "250", modifiers), compound, line("Чай", "1")},
        R"({"loyaltyEnabled": true, "bonusEarnEnabled": true, "promotionsApplied": 1, "orderPointsEarned": 12})"));
    QList<int> rightEdges;
    for (const QJsonObject& text : named(items, "WidgetOrderItem"))
      if (text["text"].toString().endsWith(u"₽")) rightEdges << text["x"].toInt() + text["w"].toInt();
    // Soup with two modifiers, both products of the pizza with the cheese, tea.
    QCOMPARE(rightEdges.size(), 7);
    // One pixel of rounding is allowed against the first edge, so two other edges may lie up to
    // two pixels apart.
    for (int edge : rightEdges) QVERIFY2(std::abs(edge - rightEdges.first()) <= 1, qPrintable(QString::number(edge)));
    QVERIFY(hasText(items, QStringLiteral("АКЦИЙ СРАБОТАЛО")));
    QVERIFY(hasText(items, QStringLiteral("+ 12")));
  }

  void lastOfThirtyLinesIsInView() {
    QList<QByteArray> lines;
    for (int i = 1; i <= 30; ++i) lines << line(QStringLiteral("Позиция %1").arg(i), QString::number(i * 10));
    const QJsonArray items = render(context(lines, R"({"loyaltyEnabled": false})"));
    // Stays -1 when the thirtieth line is not among the items, which the check below reports apart
    // from a wrong position.
    int lastBottom = -1;
    for (const QJsonObject& text : named(items, "WidgetOrderItem"))
      if (text["text"].toString() == u"ПОЗИЦИЯ 30") lastBottom = text["y"].toInt() + text["h"].toInt();
    QVERIFY2(lastBottom > 0, "the last line is not drawn");
    const QList<QJsonObject> summary = named(items, "WidgetOrderSummary");
    QVERIFY(!summary.isEmpty());
    // Starts at the screen's height and drops to the top of the highest item in the summary.
    int summaryTop = 768;
    for (const QJsonObject& item : summary) summaryTop = std::min(summaryTop, item["y"].toInt());
    QVERIFY2(lastBottom <= summaryTop, qPrintable(QStringLiteral("%1 > %2").arg(lastBottom).arg(summaryTop)));
  }

  // A 10 000-character name (500 of them kept at decode), with and without blanks, is cut
  // to a few lines and leaves the quantity and the price column where they are.
  void longNamesKeepTheirPrices() {
    // The phrase has 23 characters, so the loop stops at 435 repeats, 10005 characters, and left()
    // trims them to 10000.
    QString words;
    while (words.size() < 10000) words += QStringLiteral("Очень длинное название ");
    const QString solid(10000, QChar(u'Ж'));
    const QJsonArray items = render(context({line(words.left(10000), "100"),
                                             line(solid, "2500.5"), line("Чай", "1")},
                                            R"({"loyaltyEnabled": false})"));
    QList<QJsonObject> names, prices;
    for (const QJsonObject& text : named(items, "WidgetOrderItem")) {
      // Finding names by length relies on an item reporting its full text even when it is drawn
      // cut; the cut itself shows in "truncated".
      if (text["text"].toString().size() >= 500) names << text;
      if (text["text"].toString().endsWith(u"₽")) prices << text;
    }
    QCOMPARE(names.size(), 2);
    QCOMPARE(prices.size(), 3);
    for (const QJsonObject& name : names) {
      QVERIFY(name["truncated"].toBool());
      QVERIFY2(name["h"].toInt() < 120, qPrintable(QString::number(name["h"].toInt())));
    }
    // Ends as the leftmost start of a price in any row. Both names must stop before it, so a long
    // name may not reach into the column even where its own price is narrow.
    int priceLeft = 1024;
    for (const QJsonObject& price : prices) {
      QVERIFY(std::abs(price["x"].toInt() + price["w"].toInt() - (prices[0]["x"].toInt() + prices[0]["w"].toInt())) <= 1);
      priceLeft = std::min(priceLeft, price["x"].toInt());
    }
    for (const QJsonObject& name : names) QVERIFY(name["x"].toInt() + name["w"].toInt() <= priceLeft);
  }

  // Whatever came before and however the rows wrap, the list ends on the newest line: its
  // rows are drawn whole above the tiles and the totals.
  void newestLineEndsTheList_data() {
    QTest::addColumn<QList<QByteArray>>("contexts");
    QTest::addColumn<QString>("size");
    const QByteArray idle = R"({"greetingText": "Привет", "orderOpened": false})";
    const QString longName = QStringLiteral("Пельмени сибирские домашние с тонким тестом, сметаной и зеленью по-деревенски");
    QList<QByteArray> longNames;
    // The number at the end makes each name different, so looking up the last line's name cannot
    // find an earlier row.
    for (int i = 1; i <= 12; ++i) longNames << withModifiers(longName + QString::number(i), {"Соус сырный", "Без лука"});
    const QByteArray longOrder = context(longNames, kTiles);
    QTest::newRow("idle, then long names") << QList<QByteArray>{idle, longOrder} << "1920x1080";
    QTest::newRow("long names, small screen") << QList<QByteArray>{longOrder} << "1024x768";
    QTest::newRow("short order, then long names")
        << QList<QByteArray>{context({line("Чай", "1")}, kTiles), longOrder} << "1280x800";
    const QStringList sizes = {"1920x1080", "1024x768", "1280x800"};
    for (quint32 seed = 1; seed <= 9; ++seed) {
      QList<QByteArray> contexts{randomOrder(seed)};
      // Odd seeds go from the idle screen to the order, even ones render the order straight away.
      // With the size taken by seed % 3, seed 4 is drawn alone at 1024x768 and seed 9 after idle
      // at 1920x1080.
      if (seed % 2) contexts.prepend(idle);
      QTest::addRow("random order %u", seed) << contexts << sizes[int(seed % 3)];
    }
  }
  void newestLineEndsTheList() {
    QFETCH(QList<QByteArray>, contexts);
    QFETCH(QString, size);
    const CliRender render = CliRender::runSequence(contexts, {"--size", size});
    QCOMPARE(render.exitCode, 0);
    // The newest line is taken to be the order row with the greatest y. The name check below then
    // confirms that the last line of the last context is really drawn.
    QJsonObject newest;
    for (const QJsonValue& item : render.items)
      if (item["kind"].toString() == u"widget" && item["name"].toString() == u"WidgetOrderItem" &&
          (newest.isEmpty() || item["y"].toInt() > newest["y"].toInt()))
        newest = item.toObject();
    QVERIFY2(!newest.isEmpty(), "no order line drawn");
    QVERIFY2(!newest["clipped"].toBool(), "the newest line is cut by the list's edge");
    const QJsonObject name = render.text(QStringLiteral("WidgetOrderItem"), lastLineName(contexts.last()));
    QVERIFY2(!name.isEmpty() && !name["clipped"].toBool(), "the newest line's name is not drawn whole");
    // Becomes the top of whatever lies highest below the list: the summary, the tiles or the
    // promotions label. With a summary at 640 and tiles at 560 it is 560, and a row with y 500 and
    // height 60 just passes. An order without tiles is measured against the summary alone.
    int under = render.image.height();
    for (const QString& widget : {QStringLiteral("WidgetOrderSummary"), QStringLiteral("OrderLoyaltyTiles")})
      for (const QJsonObject& item : render.inside(widget)) under = std::min(under, item["y"].toInt());
    for (const QJsonObject& item : render.inside(QStringLiteral("WidgetOrder")))
      if (item["text"].toString() == u"АКЦИЙ СРАБОТАЛО") under = std::min(under, item["y"].toInt());
    const int bottom = newest["y"].toInt() + newest["h"].toInt();
    QVERIFY2(bottom <= under, qPrintable(QStringLiteral("the newest line ends at %1, under it starts at %2").arg(bottom).arg(under)));
  }

  // Earning is enabled and there are points to show, so only the loyaltyEnabled flag can keep the
  // tiles away.
  void tilesHiddenWithoutLoyalty() {
    const QJsonArray items =
        render(context({line("Суп", "250")}, R"({"loyaltyEnabled": false, "bonusEarnEnabled": true, "orderPointsEarned": 5})"));
    // The dish has to be found first, since an empty item list would satisfy the two absence
    // checks below.
    QVERIFY(hasText(items, QStringLiteral("СУП")));
    QVERIFY(!hasText(items, QStringLiteral("АКЦИЙ СРАБОТАЛО")));
    QVERIFY(!hasText(items, QStringLiteral("+ 5")));
  }
};

// The screen is drawn in the tool's own process, so this program needs only a core application.
QTEST_GUILESS_MAIN(TestOrderRender)
#include "test_order_render.moc"

// The promotion bar as the display draws it, through the command-line renderer: a
// promotion title with markup in each preset, and a dish card's texts.
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include "branding/design/Design.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <cmath>

namespace {

// The two halves of one renderer run, which the tests read together. An item's x, y, w and h from
// the list are used directly as pixel positions in the image, so a test finds a text or card in
// the list and then samples the colour drawn there.
struct Rendered {
  QJsonArray items;
  QImage image;
};

// Runs the renderer as a child process on a context file in a temporary directory and reads back
// what it wrote. Failure to start, a run over 90 s or a non-zero exit code ends the whole test
// program through qFatal, so callers need no error check.
Rendered render(const QByteArray& contextJson, const QString& preset, const QString& size = QStringLiteral("1024x768"),
                const QString& theme = QStringLiteral("light")) {
  QTemporaryDir dir;
  QFile file(dir.filePath("context.json"));
  file.open(QIODevice::WriteOnly);
  file.write(contextJson);
  // Closing flushes the context to disk before the child process opens it by name.
  file.close();
  QProcess process;
  process.start(binaryPath("tools/cli/guest-display-cli"),
                QStringList{"render", "--context", file.fileName(), "--preset", preset, "--theme", theme, "--size", size, "--out",
                            dir.filePath("shot.png"), "--items", dir.filePath("items.json")});
  if (!process.waitForFinished(90000) || process.exitCode() != 0)
    qFatal("render failed: %s", process.readAllStandardError().constData());
  QFile items(dir.filePath("items.json"));
  items.open(QIODevice::ReadOnly);
  // Both outputs are loaded into memory here, because the directory and its files are deleted when
  // dir goes out of scope.
  return {QJsonDocument::fromJson(items.readAll()).array(), QImage(dir.filePath("shot.png"))};
}

// An open order of no lines with this loyalty block.
QByteArray loyaltyContext(const QByteArray& loyalty) {
  return TestContext::load("empty_order").set("/order/loyalty", Json::parse(loyalty.toStdString())).bytes();
}

// Picks the text items that carry this widget's name and keeps their order in the list, on which
// the joined title in promotionTitleWithMarkup depends.
QList<QJsonObject> texts(const QJsonArray& items, const QString& widget) {
  QList<QJsonObject> found;
  for (const QJsonValue& item : items)
    if (item["kind"].toString() == u"text" && item["name"].toString() == widget) found << item.toObject();
  return found;
}

// Tests only the item's top-left point, so a text that runs past the box still belongs to it. The
// right and bottom limits are exclusive: a box at x 10 with width 100 holds 10 to 109.
bool contains(const QJsonObject& box, const QJsonObject& item) {
  const int x = item["x"].toInt(), y = item["y"].toInt();
  return x >= box["x"].toInt() && y >= box["y"].toInt() && x < box["x"].toInt() + box["w"].toInt() &&
         y < box["y"].toInt() + box["h"].toInt();
}

}  // namespace

// Each test, or each data row, makes its own render, so no state passes between them and their
// order does not matter.
class TestPromoRender : public QObject {
  Q_OBJECT

 private slots:
  void promotionTitleWithMarkup_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QColor>("highlight");
    QTest::newRow("basic") << "basic" << QColor::fromRgb(0xFF1E1E);
    QTest::newRow("classic") << "classic" << QColor::fromRgb(0x806825);  // the light theme's colorGeneralD1B155
    QTest::newRow("modern") << "modern" << QColor::fromRgb(0xFF6060);
  }
  void promotionTitleWithMarkup() {
    QFETCH(QString, preset);
    QFETCH(QColor, highlight);
    // The title holds both kinds of markup: the @GENERAL@ pair encloses the run to highlight, and
    // the !hide! pair encloses text that must not be drawn.
    const Rendered shot = render(loyaltyContext(
                                     R"({"promotions": [{"name": "Скидка @GENERAL@20%@GENERAL@ !hide!секрет!hide!на всё", "tags": ["хит"], "imageUrl": ""}]})"),
                                 preset);
    const QList<QJsonObject> pieces = texts(shot.items, QStringLiteral("WidgetPromoName"));
    QStringList shown;
    QJsonObject run;
    for (const QJsonObject& piece : pieces) {
      shown << piece["text"].toString();
      // Needs an exact match: the highlighted run has to be a text item of its own, as its
      // position is used for the colour sample below.
      if (piece["text"].toString() == u"20%") run = piece;
    }
    const QString joined = shown.join(u' ');
    // Neither marker characters nor the hidden word may reach the screen. Case is ignored because
    // the title may be drawn in capitals.
    QVERIFY2(!joined.contains(u'@') && !joined.contains(u'!') && !joined.contains(QStringLiteral("екрет"), Qt::CaseInsensitive),
             qPrintable(joined));
    QVERIFY2(joined.contains(QStringLiteral("20%")) && joined.contains(QStringLiteral("ВСЁ"), Qt::CaseInsensitive), qPrintable(joined));
    QVERIFY(!run.isEmpty());
    // The highlight box reaches 6 px left of the run's text.
    const QColor behind = shot.image.pixelColor(run["x"].toInt() - 3, run["y"].toInt() + run["h"].toInt() / 2);
    QVERIFY2(qAbs(behind.red() - highlight.red()) <= 2 && qAbs(behind.green() - highlight.green()) <= 2 &&
                 qAbs(behind.blue() - highlight.blue()) <= 2,
             qPrintable(behind.name()));
  }

  void dishCardTexts() {
    const Rendered shot = render(loyaltyContext(
                                     R"({"recommendations": [
                                           {"name": "Блины", "price": 1200, "weight": 250, "weightType": "г", "imageUrl": ""},
                                           {"name": "Морс", "price": 180, "weight": 0, "weightType": "л", "imageUrl": ""}]})"),
                                 QStringLiteral("basic"), QStringLiteral("1920x1080"));
    QStringList shown;
    for (const QJsonObject& text : texts(shot.items, QStringLiteral("WidgetRecommendation"))) shown << text["text"].toString();
    const QString nbsp(QChar(0x00A0));
    // The list's contains compares whole texts, not parts of them: the price 1200 must be one item
    // with a no-break space between the thousands, and the currency sign a separate item.
    QVERIFY2(shown.contains(QStringLiteral("1") + nbsp + QStringLiteral("200")), qPrintable(shown.join(u'|')));
    QVERIFY(shown.contains(nbsp + QStringLiteral("₽")));
    QVERIFY(shown.contains(QStringLiteral("250") + nbsp + QStringLiteral("г")));
    // A weight of 0 leaves only the unit with its leading space, with no "0" before it.
    QVERIFY(shown.contains(nbsp + QStringLiteral("л")));
    QVERIFY(shown.contains(QStringLiteral("БЛИНЫ")));
  }

  // A dish card's texts stand out from the card in every preset and theme, whatever colour
  // the preset names for them.
  void dishCardTextsAreReadable_data() {
    addEveryLookRow();
  }
  void dishCardTextsAreReadable() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    const Rendered shot = render(loyaltyContext(
                                     R"({"recommendations": [
                                           {"name": "Блины", "price": 320, "weight": 250, "weightType": "г", "imageUrl": ""},
                                           {"name": "Морс", "price": 180, "weight": 0, "weightType": "л", "imageUrl": ""}]})"),
                                 preset, QStringLiteral("1024x768"), theme);
    int checked = 0;
    for (const QJsonValue& value : shot.items) {
      const QJsonObject card = value.toObject();
      if (card["kind"].toString() != u"widget" || card["name"].toString() != u"WidgetRecommendation") continue;
      // Below the price row: the card's own background.
      const QColor background = shot.image.pixelColor(card["x"].toInt() + card["w"].toInt() / 2,
                                                      card["y"].toInt() + card["h"].toInt() - 3);
      // The texts of all cards share one widget name, so position decides which card each belongs
      // to.
      for (const QJsonObject& text : texts(shot.items, QStringLiteral("WidgetRecommendation"))) {
        if (!contains(card, text) || text["text"].toString().trimmed().isEmpty()) continue;
        // The text colour comes from the item list, since glyph pixels in the image are blended
        // with the background at their edges.
        const QColor colour(text["color"].toString());
        QVERIFY2(Design::contrastRatio(colour, background) >= 3.0,
                 qPrintable(text["text"].toString() + u' ' + colour.name() + QStringLiteral(" on ") + background.name()));
        ++checked;
      }
    }
    // The loops skip whatever does not match, so without this minimum a render with no cards or
    // texts would pass.
    QVERIFY(checked >= 4);
  }

  // The four corners of every dish card show the colour around the card, and the middles
  // of its edges the card itself.
  void dishCardCornersAreRounded_data() {
    addEveryLookRow();
  }
  void dishCardCornersAreRounded() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    const Rendered shot = render(loyaltyContext(R"({"recommendations": [{"name": "Блины", "price": 320, "imageUrl": ""},
                                                                        {"name": "Морс", "price": 180, "imageUrl": ""}]})"),
                                 preset, QStringLiteral("1024x768"), theme);
    // Allows 8 levels per channel: 200 and 208 count as the same, 200 and 209 do not.
    const auto same = [](QColor a, QColor b) {
      return qAbs(a.red() - b.red()) <= 8 && qAbs(a.green() - b.green()) <= 8 && qAbs(a.blue() - b.blue()) <= 8;
    };
    int cards = 0;
    for (const QJsonValue& value : shot.items) {
      const QJsonObject card = value.toObject();
      if (card["kind"].toString() != u"widget" || card["name"].toString() != u"WidgetRecommendation") continue;
      const int left = card["x"].toInt(), top = card["y"].toInt();
      // The last pixels inside the card, hence the -1: x 10 with width 100 ends at 109.
      const int right = left + card["w"].toInt() - 1, bottom = top + card["h"].toInt() - 1;
      const QColor around = shot.image.pixelColor(left - 3, bottom);
      const QColor inside = shot.image.pixelColor((left + right) / 2, bottom);
      if (same(around, inside)) continue;  // a card of the colour around it shows no corners
      for (const QPoint corner : {QPoint(left, top), QPoint(right, top), QPoint(left, bottom), QPoint(right, bottom)})
        QVERIFY2(same(shot.image.pixelColor(corner), around),
                 qPrintable(QStringLiteral("corner %1,%2 is %3, around %4")
                                .arg(corner.x()).arg(corner.y()).arg(shot.image.pixelColor(corner).name(), around.name())));
      // Guards against a card drawn smaller than its box, which would pass the corner check with
      // its edges missing too.
      for (const QPoint edge : {QPoint(left, (top + bottom) / 2), QPoint(right, (top + bottom) / 2), QPoint((left + right) / 2, bottom)})
        QVERIFY2(!same(shot.image.pixelColor(edge), around), qPrintable(QStringLiteral("edge %1,%2").arg(edge.x()).arg(edge.y())));
      ++cards;
    }
    // Cards that blend into their surroundings are not counted, so a look with only such cards is
    // reported as skipped, not passed.
    if (cards == 0) QSKIP("the cards of this look are the colour around them");
  }
};

// No GUI application is needed here: the drawing happens in the child process, and QImage and
// QColor work without one.
QTEST_GUILESS_MAIN(TestPromoRender)
#include "test_promo_render.moc"

// The dish cards' look in every preset and colour theme: the values the cards showed when
// QML chose them by preset, and the mends of a text that would not read on its card.
#include "tests/views/looks/LookSession.h"

#include "views/looks/RecommendationLook.h"

#include <QtTest>

namespace {

// "light/dark" where the theme chooses.
const LookChoice colourChoices[] = {
    {"surround", "colorBasicF8F8F8", "colorBasicF8F8F8", "colorBasicF0F0F0"},
    {"card", "colorPlainFFFFFF", "colorPlain000000", "colorPlain000000"},
    {"name", "color101010", "colorBasicD8D8D8", "colorBasicF0F0F0/colorBasic202020"},
    {"size", "colorDark606060", "colorDark808080", "colorBasicD0D0D0"},
    {"price", "colorGeneralFF1E1E", "colorGeneralD1B155", "colorSecondaryFFDC60/colorBasic202020"},
    {"priceOnDishBackground", "color101010", "colorGeneralD1B155", "colorSecondaryFFDC60/colorBasic202020"},
    {"currencyOnDishBackground", "color101010", "colorDark808080", "colorBasicD0D0D0"},
};

}  // namespace

class TestRecommendationLook : public QObject {
  Q_OBJECT

 private slots:
  void designedValues_data() {
    addEveryLookRow();
  }
  void designedValues() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme);
    RecommendationLook look(session.design);
    session.expectChoices(look, colourChoices);
    const QFont small = session.design.styleSmall12();
    QCOMPARE(look.textFont().family(), small.family());
    QCOMPARE(look.textFont().letterSpacing(), small.letterSpacing());
    QCOMPARE(look.textFont().weight(), 600);
  }

  // The price and currency sign as the brand has them: the preset's, the brand's price colour,
  // and over a dish background the pair for it whatever the brand's price colour.
  void brandPrice_data() {
    addEveryLookRow();
  }
  void brandPrice() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    {
      LookSession design(preset, theme);
      const RecommendationLook look(design.design);
      QCOMPARE(look.dishPrice(), look.price());
      QCOMPARE(look.dishCurrency(), look.size());
    }
    {
      LookSession design(preset, theme, QStringLiteral(", \"product_list_price_text_color\": \"#123456\""));
      const RecommendationLook look(design.design);
      QCOMPARE(look.dishPrice(), QColor::fromRgb(0x123456));
      QCOMPARE(look.dishCurrency(), look.size());
    }
    const QString both = QStringLiteral(", \"background_dish\": \"color_left\", \"product_list_price_text_color\": \"#123456\"");
    LookSession design(preset, theme, both);
    const RecommendationLook look(design.design);
    QCOMPARE(look.dishPrice(), look.priceOnDishBackground());
    QCOMPARE(look.dishCurrency(), look.currencyOnDishBackground());
  }

  // A text keeps its colour on a card it reads on; on a card coloured from the picture it
  // takes colorPlain000000, or the surround colour when that does not read either.
  void readableOnCard_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("card");
    QTest::addColumn<QString>("shown");  // a Design property, or "text"
    QTest::newRow("basic name on its own card") << "basic" << "light" << QColor() << QColor() << "text";
    QTest::newRow("classic name on its own card") << "classic" << "light" << QColor() << QColor() << "text";
    // The dark theme's modern card is white under a near-white name: the name takes the surround's dark grey.
    QTest::newRow("modern dark name on its own card") << "modern" << "dark" << QColor() << QColor() << "colorBasicF0F0F0";
    QTest::newRow("light grey on a pale picture colour")
        << "classic" << "dark" << QColor(0xD8, 0xD8, 0xD8) << QColor(0xF0, 0xE8, 0xD0) << "colorPlain000000";
    QTest::newRow("dark grey on a dark picture colour")
        << "basic" << "light" << QColor(0x10, 0x10, 0x10) << QColor(0x20, 0x18, 0x30) << "colorBasicF8F8F8";
    QTest::newRow("modern surround on a dark picture colour")
        << "modern" << "light" << QColor(0x20, 0x20, 0x20) << QColor(0x10, 0x10, 0x10) << "colorBasicF0F0F0";
    QTest::newRow("accent on a dark picture colour kept")
        << "classic" << "dark" << QColor(0xD1, 0xB1, 0x55) << QColor(0x20, 0x18, 0x30) << "text";
  }
  void readableOnCard() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QColor, text);
    QFETCH(QColor, card);
    QFETCH(QString, shown);
    LookSession session(preset, theme);
    RecommendationLook look(session.design);
    // Without a text and card of the row: the designed name on the designed card.
    if (!text.isValid()) text = look.name();
    if (!card.isValid()) card = look.card();
    const QColor expected = shown == u"text" ? text : session.designValue(shown).value<QColor>();
    QCOMPARE(look.readableOnCard(text, card), expected);
  }
};

QTEST_MAIN(TestRecommendationLook)
#include "test_recommendation_look.moc"

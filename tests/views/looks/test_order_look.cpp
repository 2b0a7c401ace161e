// The order panel's look in every preset and colour theme: the design's colours and text
// styles it names, and the amounts and tile texts made readable where a preset names one too
// close to what it stands on.
#include "tests/views/looks/LookSession.h"

#include "views/looks/OrderLook.h"

#include <QtTest>

namespace {

// "light/dark" where the theme chooses.
const LookChoice designedChoices[] = {
    {"panelBackground", "colorPlainFFFFFF", "colorBasic080808", "colorGeneralFF6060"},
    {"titleBackground", "colorGeneralFF1E1E", "colorGeneralD1B155", "colorGeneralFF6060"},
    {"titleColor", "color101010", "colorBasic080808", "colorBasic202020"},
    {"iconColor", "colorBasicF8F8F8", "colorBasicF8F8F8", "colorBasicF0F0F0"},
    {"titleStyle", "styleName40", "styleName50", "styleName42"},
    {"nameStyle", "styleSmall14", "styleSmall14", "styleSmall14"},
    {"nameColor", "color101010", "colorBasicF8F8F8", "colorBasic202020"},
    {"amountStyle", "styleGSmall2", "styleSmall14", "styleSmall14"},
    {"modifierAmountStyle", "styleGSmall2", "styleSmall14", "styleSmall14"},
    {"headingStyle", "styleGSmall2", "styleSmall12", "styleSmall12"},
    {"headingColor", "colorDark606060", "colorDark808080", "colorBasic202020"},
    {"headingDivider", "colorBasicD8D8D8", "colorSecondary625225", "colorBasic202020"},
    {"tileLabelStyle", "styleSmall14", "styleSmall14", "styleSmall14"},
    {"promotionsTileActive", "colorGeneralFF1E1E", "colorGeneralD1B155", "colorPlain000000"},
    {"promotionsTileIdle", "colorBasicD8D8D8", "colorSuperDark303030", "colorDark583030"},
    {"pointsTileActive", "colorSecondaryFEC001", "colorGeneralD1B155", "colorSecondaryFFDC60"},
    {"pointsTileIdle", "colorBasicD8D8D8", "colorSuperDark303030", "colorDark583030"},
    {"summaryStyle", "styleSmall14", "styleSmall14", "styleSmall14"},
    {"summaryDivider", "colorBasicD8D8D8", "colorSecondary625225", "colorBasic202020/colorBasicF0F0F0"},
    {"lineDivider", "colorBasicD8D8D8", "colorSecondary625225", "colorBasic202020/colorBasicF0F0F0"},
    {"totalLabelStyle", "styleMedium20", "styleMedium20", "styleMedium20"},
    {"totalValueStyle", "styleBasic60", "styleBasic60", "styleBasic60"},
};

}  // namespace

// The rows for all tests come from addEveryLookRow(), which supplies the preset and theme columns
// that each slot fetches. In these tests the variable called design is mostly the LookSession, and
// design.design is the Design inside it.
class TestOrderLook : public QObject {
  Q_OBJECT

 private slots:
  void designedValues_data() {
    addEveryLookRow();
  }
  void designedValues() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession design(preset, theme);
    OrderLook look(design.design);
    // Each table entry names a value of the look and then its basic, classic and modern choices.
    // With a slash the theme decides: for summaryDivider, modern light expects colorBasic202020
    // and modern dark colorBasicF0F0F0.
    design.expectChoices(look, designedChoices);
    const DesignLineHeights& heights = *design.design.lineHeights();
    QCOMPARE(look.nameLineHeight(), heights.styleSmall14());
    // Follows the headingStyle entry of the table, styleGSmall2 in basic and styleSmall12
    // elsewhere. If that style changes, this line height has to change with it.
    QCOMPARE(look.headingLineHeight(), preset == u"basic" ? heights.styleGSmall2() : heights.styleSmall12());
    // Classic alone has the thicker line. Both branches are doubles, so the expected value has one
    // type.
    QCOMPARE(look.headingDividerThickness(), preset == u"classic" ? 1.5 : 1.0);
    QCOMPARE(look.dividerSize(), design.design.dividerSize());
  }

  // Every amount and total the guest reads stands out at least 3:1 from the panel, in every
  // preset and theme.
  void amountsReadOnThePanel_data() {
    addEveryLookRow();
  }
  void amountsReadOnThePanel() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession design(preset, theme);
    const OrderLook look(design.design);
    // The label goes into the failure message, because several amounts may share a colour and the
    // colour alone would not tell which one failed. Zero amounts are held to the same limit as the
    // others.
    const QList<QPair<const char*, QColor>> amounts{
        {"amount", look.amountColor()},          {"modifier above 0", look.modifierAmountPositive()},
        {"modifier 0", look.modifierAmountOther()}, {"summary", look.summaryColor()},
        {"sum", look.sumValueColor()},            {"discount", look.reductionActive()},
        {"zero discount", look.reductionIdle()},  {"total", look.totalValueColor()}};
    // A failing QVERIFY2 returns from the slot, so a run reports only the first unreadable amount;
    // later ones show up once that is mended.
    for (const auto& [name, colour] : amounts)
      QVERIFY2(Design::contrastRatio(colour, look.panelBackground()) >= 3.0,
               qPrintable(QStringLiteral("%1: %2 on %3").arg(name, colour.name(), look.panelBackground().name())));
  }

  // A tile's texts read on it, active or idle; the brand's own colour for the earning tile
  // stands as it is.
  void tileTexts_data() {
    addEveryLookRow();
  }
  void tileTexts() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    {
      // The block closes the unbranded session before the branded one below is built.
      LookSession design(preset, theme);
      const OrderLook look(design.design);
      // Each text is paired with the tile it is drawn on. The active and idle tiles differ in
      // colour, so a text that reads on one may not read on the other.
      const QList<QPair<QColor, QColor>> tiles{{look.promotionsTextActive(), look.promotionsTileActive()},
                                               {look.promotionsTextIdle(), look.promotionsTileIdle()},
                                               {look.pointsTextActive(), look.pointsTileActive()},
                                               {look.pointsTextIdle(), look.pointsTileIdle()}};
      for (const auto& [text, tile] : tiles)
        QVERIFY2(Design::contrastRatio(text, tile) >= 3.0, qPrintable(text.name() + u' ' + tile.name()));
    }
    // Qt reads eight hex digits as alpha first, so "#FF123456" is the opaque colour 0x12, 0x34,
    // 0x56 expected below.
    LookSession branded(preset, theme, QStringLiteral(R"(, "button_secondary_text_color": "#FF123456")"));
    // Compared exactly, with no contrast limit, in every preset and theme: a readability
    // correction applied to the brand's colour would fail here.
    QCOMPARE(OrderLook(branded.design).pointsTextActive(), QColor(0x12, 0x34, 0x56));
  }

  // The total stays the panel's largest figure: a tile's figure at most 80 % of it.
  void tileFigureUnderTheTotal_data() {
    addEveryLookRow();
  }
  void tileFigureUnderTheTotal() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession design(preset, theme);
    const OrderLook look(design.design);
    // pick() takes its values in the order basic, classic, modern, so only classic starts from
    // styleTitle70.
    QFont tile = design.design.pick(design.design.styleBasic60(), design.design.styleTitle70(), design.design.styleBasic60());
    // The smaller of the tile's own size and the rounded 80 % wins. With a total of 60 pixels the
    // limit is 48: a tile style of 70 shrinks to 48, and one of 40 stays 40. The int() is needed
    // because std::lround returns long and std::min wants two values of one type.
    tile.setPixelSize(std::min(tile.pixelSize(), int(std::lround(look.totalValueStyle().pixelSize() * 0.8))));
    // The whole font is compared, so a shrunken figure must keep the family and weight of its own
    // style and not take those of the total.
    QCOMPARE(look.tileValueStyle(), tile);
  }
};

QTEST_MAIN(TestOrderLook)
#include "test_order_look.moc"

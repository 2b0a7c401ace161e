#include "views/order/OrderLook.h"

#include "branding/design/Design.h"
#include "branding/services/DesignSwitch.h"

#include <cmath>
#include <initializer_list>

namespace {

OrderLook::Style style(const char* name, const TextStyle& textStyle) {
  const double scale = ServiceZelborDesign::fontScale();
  return {QString::fromLatin1(name), textStyle.toFont(scale), textStyle.lineHeightPixels(scale)};
}

#define GD_ORDER_STYLE(preset, field) style(#field, preset.field)

OrderLook basicLook(const DesignConfigBasic& p) {
  OrderLook look;
  look.panelBackground = p.colorPlainFFFFFF;
  look.titleBackground = p.colorGeneralFF1E1E;
  look.titleColor = p.color101010;
  look.iconColor = p.colorBasicF8F8F8;
  look.titleStyle = GD_ORDER_STYLE(p, styleName40);
  look.nameStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.nameColor = p.color101010;
  look.amountStyle = GD_ORDER_STYLE(p, styleGSmall2);
  look.amountColor = p.color101010;
  look.modifierAmountStyle = GD_ORDER_STYLE(p, styleGSmall2);
  look.modifierAmountPositive = p.colorDark606060;
  look.modifierAmountOther = p.colorDark606060;
  look.headingStyle = GD_ORDER_STYLE(p, styleGSmall2);
  look.headingColor = p.colorDark606060;
  look.headingDivider = p.colorBasicD8D8D8;
  look.headingDividerThickness = 1.0;
  look.tileValueStyle = GD_ORDER_STYLE(p, styleBasic60);
  look.tileLabelStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.promotionsTileActive = p.colorGeneralFF1E1E;
  look.promotionsTextActive = p.color101010;
  look.promotionsTileIdle = p.colorBasicD8D8D8;
  look.promotionsTextIdle = p.colorBasicF8F8F8;
  look.pointsTileActive = p.colorSecondaryFEC001;
  look.pointsTextActive = p.color101010;
  look.pointsTileIdle = p.colorBasicD8D8D8;
  look.pointsTextIdle = p.colorPlainFFFFFF;
  look.summaryStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.summaryColor = p.colorPlain000000;
  look.sumValueColor = p.color101010;
  look.summaryDivider = p.colorBasicD8D8D8;
  look.reductionActive = p.colorGreen43AF00;
  look.reductionIdle = p.colorBasicD8D8D8;
  look.totalLabelStyle = GD_ORDER_STYLE(p, styleMedium20);
  look.totalValueStyle = GD_ORDER_STYLE(p, styleBasic60);
  look.totalValueColor = p.colorPlain000000;
  return look;
}

OrderLook classicLook(const DesignConfigClassic& p) {
  OrderLook look;
  look.panelBackground = p.colorBasic080808;
  look.titleBackground = p.colorGeneralD1B155;
  look.titleColor = p.colorBasic080808;
  look.iconColor = p.colorBasicF8F8F8;
  look.titleStyle = GD_ORDER_STYLE(p, styleName50);
  look.nameStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.nameColor = p.colorBasicF8F8F8;
  look.amountStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.amountColor = p.colorBasicF8F8F8;
  look.modifierAmountStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.modifierAmountPositive = p.colorTertiaryF4B500;
  look.modifierAmountOther = p.colorDark808080;
  look.headingStyle = GD_ORDER_STYLE(p, styleSmall12);
  look.headingColor = p.colorDark808080;
  look.headingDivider = p.colorSecondary625225;
  look.headingDividerThickness = 1.5;
  look.tileValueStyle = GD_ORDER_STYLE(p, styleTitle70);
  look.tileLabelStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.promotionsTileActive = p.colorGeneralD1B155;
  look.promotionsTextActive = p.colorBasic080808;
  look.promotionsTileIdle = p.colorSuperDark303030;
  look.promotionsTextIdle = p.colorBasicF8F8F8;
  look.pointsTileActive = p.colorGeneralD1B155;
  look.pointsTextActive = p.colorDark808080;
  look.pointsTileIdle = p.colorSuperDark303030;
  look.pointsTextIdle = p.colorPlain000000;
  look.summaryStyle = GD_ORDER_STYLE(p, styleSmall14);
  // colorBasic080808 is this preset's screen background in both themes: the labels, the
  // currency signs and a zero discount take the panel's text colour and grey instead, so
  // that they stay readable.
  look.summaryColor = p.colorBasicF8F8F8;
  look.sumValueColor = p.colorBasicF8F8F8;
  look.summaryDivider = p.colorSecondary625225;
  look.reductionActive = p.colorSecondary625225;
  look.reductionIdle = p.colorDark808080;
  look.totalLabelStyle = GD_ORDER_STYLE(p, styleMedium20);
  look.totalValueStyle = GD_ORDER_STYLE(p, styleBasic60);
  look.totalValueColor = p.colorSecondary625225;
  return look;
}

OrderLook modernLook(const DesignConfigModern& p, bool dark) {
  OrderLook look;
  look.panelBackground = p.colorGeneralFF6060;
  look.titleBackground = p.colorGeneralFF6060;
  look.titleColor = p.colorBasic202020;
  look.iconColor = p.colorBasicF0F0F0;
  look.titleStyle = GD_ORDER_STYLE(p, styleName42);
  look.nameStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.nameColor = p.colorBasic202020;
  look.amountStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.amountColor = p.colorBasic202020;
  look.modifierAmountStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.modifierAmountPositive = p.colorTertiaryFFEEB1;
  look.modifierAmountOther = p.colorDark583030;
  look.headingStyle = GD_ORDER_STYLE(p, styleSmall12);
  look.headingColor = p.colorBasic202020;
  look.headingDivider = p.colorBasic202020;
  look.headingDividerThickness = 1.0;
  look.tileValueStyle = GD_ORDER_STYLE(p, styleBasic60);
  look.tileLabelStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.promotionsTileActive = p.colorPlain000000;
  look.promotionsTextActive = p.colorBasicF0F0F0;
  look.promotionsTileIdle = p.colorDark583030;
  look.promotionsTextIdle = p.colorBasic202020;
  look.pointsTileActive = p.colorSecondaryFFDC60;
  // The earning tile is drawn in the secondary colour; its texts take the panel's text
  // colour so that they stay readable on it.
  look.pointsTextActive = p.colorBasic202020;
  look.pointsTileIdle = p.colorDark583030;
  look.pointsTextIdle = p.colorPlain000000;
  // The totals are light text on the panel. In the dark theme this preset swaps its two
  // basic colours (colorBasicF0F0F0 turns dark, colorBasic202020 light), so the light one
  // there is colorBasic202020.
  const QColor lightText = dark ? p.colorBasic202020 : p.colorBasicF0F0F0;
  look.summaryStyle = GD_ORDER_STYLE(p, styleSmall14);
  look.summaryColor = lightText;
  look.sumValueColor = lightText;
  look.summaryDivider = dark ? p.colorBasicF0F0F0 : p.colorBasic202020;
  look.reductionActive = dark ? lightText : p.colorSecondaryFFDC60;
  look.reductionIdle = dark ? lightText : p.colorDark583030;
  look.totalLabelStyle = GD_ORDER_STYLE(p, styleMedium20);
  look.totalValueStyle = GD_ORDER_STYLE(p, styleBasic60);
  look.totalValueColor = dark ? lightText : p.colorSecondaryFFDC60;
  return look;
}

// Several presets name a tile text colour close to the tile's own (white on light grey, grey
// on gold, black on dark red). Such a text takes the colour of the look's palette that stands
// out most from the tile; a readable one is kept as it is.
constexpr double minimumTileContrast = 3.0;

QColor readableOnTile(const QColor& text, const QColor& tile, std::initializer_list<QColor> palette) {
  if (Design::contrastRatio(text, tile) >= minimumTileContrast) return text;
  QColor best = text;
  for (const QColor& candidate : palette)
    if (Design::contrastRatio(candidate, tile) > Design::contrastRatio(best, tile)) best = candidate;
  return best;
}

void keepTileTextsReadable(OrderLook& look) {
  const std::initializer_list<QColor> palette{look.promotionsTextActive, look.promotionsTextIdle, look.pointsTextActive,
                                              look.pointsTextIdle,      look.nameColor,          look.titleColor};
  look.promotionsTextActive = readableOnTile(look.promotionsTextActive, look.promotionsTileActive, palette);
  look.promotionsTextIdle = readableOnTile(look.promotionsTextIdle, look.promotionsTileIdle, palette);
  look.pointsTextActive = readableOnTile(look.pointsTextActive, look.pointsTileActive, palette);
  look.pointsTextIdle = readableOnTile(look.pointsTextIdle, look.pointsTileIdle, palette);
}

// The amounts and totals must read at least 3:1 on the panel. Several presets name one too
// close to the panel's colour (the modern light total in its secondary yellow on coral, its
// light totals on coral, the classic dark total and discount in dark gold on black, the basic
// discount in green on white): such an amount takes the panel's own text colour, which the
// names are drawn in, as Design.readable does for the views.
constexpr double minimumAmountContrast = 3.0;

QColor panelTextColour(const OrderLook& look) {
  if (Design::contrastRatio(look.nameColor, look.panelBackground) >= minimumAmountContrast) return look.nameColor;
  const QColor black(Qt::black), white(Qt::white);
  return Design::contrastRatio(black, look.panelBackground) >= Design::contrastRatio(white, look.panelBackground) ? black : white;
}

void keepAmountsReadable(OrderLook& look) {
  const QColor contrasting = panelTextColour(look);
  for (QColor* amount : {&look.amountColor, &look.modifierAmountPositive, &look.modifierAmountOther, &look.summaryColor,
                         &look.sumValueColor, &look.reductionActive, &look.reductionIdle, &look.totalValueColor})
    if (Design::contrastRatio(*amount, look.panelBackground) < minimumAmountContrast) *amount = contrasting;
}

// The total is the largest figure of the panel: a tile's figure is drawn at most this
// share of the total's size (classic names a larger style for its tiles).
constexpr double tileShareOfTotal = 0.8;

void keepTotalTheLargestFigure(OrderLook& look) {
  const int total = look.totalValueStyle.font.pixelSize();
  const int cap = static_cast<int>(std::lround(total * tileShareOfTotal));
  QFont& tile = look.tileValueStyle.font;
  if (total <= 0 || tile.pixelSize() <= cap) return;
  if (look.tileValueStyle.lineHeight > 0) look.tileValueStyle.lineHeight *= double(cap) / tile.pixelSize();
  tile.setPixelSize(cap);
}

}  // namespace

OrderLook OrderLook::current() {
  const bool dark = isDark();
  OrderLook look = configSwitch([](const DesignConfigBasic& p) { return basicLook(p); },
                                [](const DesignConfigClassic& p) { return classicLook(p); },
                                [dark](const DesignConfigModern& p) { return modernLook(p, dark); });
  keepTileTextsReadable(look);
  keepAmountsReadable(look);
  keepTotalTheLargestFigure(look);
  // The brand's own choice for the earning tile stands as it is.
  const auto& secondaryText = DesignSwitch::effectiveDesign().buttonSecondaryTextColor;
  if (secondaryText) look.pointsTextActive = *secondaryText;
  look.lineDivider = look.summaryDivider;
  look.dividerSize = ::dividerSize();
  return look;
}

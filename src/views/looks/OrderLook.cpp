#include "views/looks/OrderLook.h"

#include <cmath>

OrderLook::OrderLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &OrderLook::changed);
}

namespace {

// A text under this contrast with what it stands on takes a contrasting colour.
constexpr double minimumContrast = 3.0;

// The total is the largest figure of the panel: a tile's figure is drawn at most this
// share of the total's size (classic names a larger style for its tiles).
constexpr double tileShareOfTotal = 0.8;

}  // namespace

QColor OrderLook::panelBackground() const {
  return d_.pick(d_.colorPlainFFFFFF(), d_.colorBasic080808(), d_.colorGeneralFF6060());
}

QColor OrderLook::titleBackground() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorGeneralFF6060());
}

QColor OrderLook::titleColor() const {
  return d_.pick(d_.color101010(), d_.colorBasic080808(), d_.colorBasic202020());
}

QColor OrderLook::iconColor() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

QFont OrderLook::titleStyle() const {
  return d_.pick(d_.styleName40(), d_.styleName50(), d_.styleName42());
}

QFont OrderLook::nameStyle() const {
  return d_.styleSmall14();
}

double OrderLook::nameLineHeight() const {
  return d_.lineHeights()->styleSmall14();
}

QColor OrderLook::nameColor() const {
  return d_.pick(d_.color101010(), d_.colorBasicF8F8F8(), d_.colorBasic202020());
}

QFont OrderLook::amountStyle() const {
  return d_.pick(d_.styleGSmall2(), d_.styleSmall14(), d_.styleSmall14());
}

QColor OrderLook::amountColor() const {
  return onPanel(d_.pick(d_.color101010(), d_.colorBasicF8F8F8(), d_.colorBasic202020()));
}

QFont OrderLook::modifierAmountStyle() const {
  return d_.pick(d_.styleGSmall2(), d_.styleSmall14(), d_.styleSmall14());
}

QColor OrderLook::modifierAmountPositive() const {
  return onPanel(d_.pick(d_.colorDark606060(), d_.colorTertiaryF4B500(), d_.colorTertiaryFFEEB1()));
}

QColor OrderLook::modifierAmountOther() const {
  return onPanel(d_.pick(d_.colorDark606060(), d_.colorDark808080(), d_.colorDark583030()));
}

QFont OrderLook::headingStyle() const {
  return d_.pick(d_.styleGSmall2(), d_.styleSmall12(), d_.styleSmall12());
}

double OrderLook::headingLineHeight() const {
  const DesignLineHeights& heights = *d_.lineHeights();
  return d_.pick(heights.styleGSmall2(), heights.styleSmall12(), heights.styleSmall12());
}

QColor OrderLook::headingColor() const {
  return d_.pick(d_.colorDark606060(), d_.colorDark808080(), d_.colorBasic202020());
}

QColor OrderLook::headingDivider() const {
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorSecondary625225(), d_.colorBasic202020());
}

double OrderLook::headingDividerThickness() const {
  return d_.pick(1.0, 1.5, 1.0);
}

QColor OrderLook::lineDivider() const {
  return summaryDivider();
}

double OrderLook::dividerSize() const {
  return d_.dividerSize();
}

QFont OrderLook::tileLabelStyle() const {
  return d_.styleSmall14();
}

QFont OrderLook::tileValueStyle() const {
  QFont tile = d_.pick(d_.styleBasic60(), d_.styleTitle70(), d_.styleBasic60());
  const int total = totalValueStyle().pixelSize();
  const int cap = static_cast<int>(std::lround(total * tileShareOfTotal));
  if (total > 0 && tile.pixelSize() > cap) tile.setPixelSize(cap);
  return tile;
}

QColor OrderLook::promotionsTileActive() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorPlain000000());
}

QColor OrderLook::promotionsTextActive() const {
  return onTile(designedPromotionsTextActive(), promotionsTileActive());
}

QColor OrderLook::promotionsTileIdle() const {
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorSuperDark303030(), d_.colorDark583030());
}

QColor OrderLook::promotionsTextIdle() const {
  return onTile(designedPromotionsTextIdle(), promotionsTileIdle());
}

QColor OrderLook::pointsTileActive() const {
  return d_.pick(d_.colorSecondaryFEC001(), d_.colorGeneralD1B155(), d_.colorSecondaryFFDC60());
}

QColor OrderLook::pointsTextActive() const {
  // The brand's own choice for the earning tile stands as it is.
  const QColor brand(d_.config(QStringLiteral("button_secondary_text_color")).toString());
  return brand.isValid() ? brand : onTile(designedPointsTextActive(), pointsTileActive());
}

QColor OrderLook::pointsTileIdle() const {
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorSuperDark303030(), d_.colorDark583030());
}

QColor OrderLook::pointsTextIdle() const {
  return onTile(designedPointsTextIdle(), pointsTileIdle());
}

QFont OrderLook::summaryStyle() const {
  return d_.styleSmall14();
}

// colorBasic080808 is the classic screen background in both themes: its labels, currency
// signs and a zero discount take the panel's text colour and grey instead.
QColor OrderLook::summaryColor() const {
  return onPanel(d_.pick(d_.colorPlain000000(), d_.colorBasicF8F8F8(), modernLightText()));
}

QColor OrderLook::sumValueColor() const {
  return onPanel(d_.pick(d_.color101010(), d_.colorBasicF8F8F8(), modernLightText()));
}

QColor OrderLook::summaryDivider() const {
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorSecondary625225(), d_.themed(d_.colorBasic202020(), d_.colorBasicF0F0F0()));
}

QColor OrderLook::reductionActive() const {
  return onPanel(d_.pick(d_.colorGreen43AF00(), d_.colorSecondary625225(), d_.themed(d_.colorSecondaryFFDC60(), modernLightText())));
}

QColor OrderLook::reductionIdle() const {
  return onPanel(d_.pick(d_.colorBasicD8D8D8(), d_.colorDark808080(), d_.themed(d_.colorDark583030(), modernLightText())));
}

QFont OrderLook::totalLabelStyle() const {
  return d_.styleMedium20();
}

QFont OrderLook::totalValueStyle() const {
  return d_.styleBasic60();
}

QColor OrderLook::totalValueColor() const {
  return onPanel(d_.pick(d_.colorPlain000000(), d_.colorSecondary625225(), d_.themed(d_.colorSecondaryFFDC60(), modernLightText())));
}

QColor OrderLook::designedPromotionsTextActive() const {
  return d_.pick(d_.color101010(), d_.colorBasic080808(), d_.colorBasicF0F0F0());
}

QColor OrderLook::designedPromotionsTextIdle() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasic202020());
}

// The modern earning tile is drawn in the secondary colour; its texts take the panel's
// text colour so that they stay readable on it.
QColor OrderLook::designedPointsTextActive() const {
  return d_.pick(d_.color101010(), d_.colorDark808080(), d_.colorBasic202020());
}

QColor OrderLook::designedPointsTextIdle() const {
  return d_.pick(d_.colorPlainFFFFFF(), d_.colorPlain000000(), d_.colorPlain000000());
}

// The totals are light text on the modern panel. In the dark theme this preset swaps its two
// basic colours (colorBasicF0F0F0 turns dark, colorBasic202020 light).
QColor OrderLook::modernLightText() const {
  return d_.themed(d_.colorBasicF0F0F0(), d_.colorBasic202020());
}

// Several presets name an amount too close to the panel (the modern light total in its
// secondary yellow on coral, the classic total in dark gold on black, the basic discount in
// green on white): it takes the panel's own text colour, which the names are drawn in, or
// black or white where that one does not read either.
QColor OrderLook::onPanel(const QColor& amount) const {
  const QColor panel = panelBackground();
  const QColor plain = Design::mostContrasting({QColor(Qt::black), QColor(Qt::white)}, panel);
  return Design::readable(amount, panel, Design::readable(nameColor(), panel, plain, minimumContrast), minimumContrast);
}

// Several presets name a tile text close to its tile (white on light grey, grey on gold,
// black on dark red): it takes the colour of the panel's texts that stands out most there.
QColor OrderLook::onTile(const QColor& text, const QColor& tile) const {
  const QColor contrasting = Design::mostContrasting({text, designedPromotionsTextActive(), designedPromotionsTextIdle(),
                                              designedPointsTextActive(), designedPointsTextIdle(), nameColor(), titleColor()},
                                             tile);
  return Design::readable(text, tile, contrasting, minimumContrast);
}

#include "views/looks/PaymentLook.h"

PaymentLook::PaymentLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &PaymentLook::changed);
}

namespace {

// The colour is taken by value, so setting the alpha leaves the caller's colour as it was.
QColor withAlpha(QColor colour, int alpha) {
  colour.setAlpha(alpha);
  return colour;
}

// A veil colour this close to black dims whatever lies behind it, even the darkest panel.
constexpr double nearBlackRatio = 1.3;  // contrast to pure black

}  // namespace

QColor PaymentLook::scrim() const {
  // The palettes swap light and dark names in the dark theme, and classic's "super dark" is
  // a light grey in its light theme and lighter than its own dark panels: a named veil that
  // is not near black would lighten what it covers, so black stands in for it.
  const QColor named = d_.isClassic() ? d_.colorSuperDark303030() : d_.colorPlain000000();
  const QColor veil = Design::contrastRatio(named, Qt::black) < nearBlackRatio ? named : QColor(Qt::black);
  return withAlpha(veil, d_.isClassic() ? 204 : 102);
}

QColor PaymentLook::card() const {
  return d_.pick(d_.colorPlainFFFFFF(), d_.colorBasic080808(), d_.themed(d_.colorBasic202020(), d_.colorBasicF0F0F0()));
}

QColor PaymentLook::text() const {
  // The modern pair is the one card() uses with the two colours swapped; change both together, or
  // a theme could draw text in the card's own colour.
  return d_.pick(d_.color101010(), d_.colorBasicD8D8D8(), d_.themed(d_.colorBasicF0F0F0(), d_.colorBasic202020()));
}

QColor PaymentLook::accent() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorGeneralFF6060());
}

QColor PaymentLook::doneIcon() const {
  return d_.pick(d_.colorSuccess42AF00(), d_.colorSuccess51CF5E(), d_.colorSuccess027F00());
}

QFont PaymentLook::titleStyle() const {
  // The modern title is the extra bold cut of its style.
  if (d_.isModern()) return d_.withAxes(d_.styleName42(), 800, 0);
  return d_.pick(d_.styleName40(), d_.styleName50(), d_.styleName40());
}

QFont PaymentLook::messageStyle() const {
  // The basic message is drawn a little lighter: weight 500 at width 80.
  return d_.isBasic() ? d_.withAxes(d_.styleMedium20(), 500, 80) : d_.styleMedium20();
}

QFont PaymentLook::amountStyle() const {
  return d_.styleBasic60();
}

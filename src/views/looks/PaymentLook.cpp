/*
 * Picks the payment notice's colours and fonts for the active preset, some of them also by theme.
 * Values are worked out on each read and never stored, so forwarding designChanged as changed is
 * enough to bring QML up to date.
 */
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

}  // namespace

QColor PaymentLook::scrim() const {
  // Alpha 204 of 255 is 80% opacity and 102 is 40%, so the classic veil hides more of what lies
  // behind.
  return d_.isClassic() ? withAlpha(d_.colorSuperDark303030(), 204) : withAlpha(d_.colorPlain000000(), 102);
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

/*
 * Gives the screen's backdrop and the grey around panels by preset, passing designChanged on as
 * changed so that QML re-reads both.
 */
#include "views/looks/ScreenLook.h"

ScreenLook::ScreenLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &ScreenLook::changed);
}

QColor ScreenLook::background() const {
  return d_.pick(d_.colorPlainFFFFFF(), d_.colorBasic080808(), d_.colorGeneralFF6060());
}

QColor ScreenLook::surround() const {
  // PromoLook and RecommendationLook use the same three colours for their surround; keep them
  // equal so rounded corners blend in.
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

/*
 * Chooses the debug icon's two colours from the design on each read and forwards designChanged;
 * the design must outlive this object.
 */
#include "views/looks/DebugLook.h"

DebugLook::DebugLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &DebugLook::changed);
}

QColor DebugLook::iconFill() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorGeneralFF6060());
}

QColor DebugLook::iconTint() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

#include "views/looks/DebugLook.h"

DebugLook::DebugLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &DebugLook::changed);
}

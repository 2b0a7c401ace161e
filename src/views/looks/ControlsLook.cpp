#include "views/looks/ControlsLook.h"

ControlsLook::ControlsLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &ControlsLook::changed);
}

#include "views/looks/GuestLook.h"

GuestLook::GuestLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &GuestLook::changed);
}

#include "views/looks/DialogLook.h"

DialogLook::DialogLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &DialogLook::changed);
}

#include "views/looks/PromoLook.h"

PromoLook::PromoLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &PromoLook::changed);
}

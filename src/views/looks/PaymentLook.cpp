#include "views/looks/PaymentLook.h"

PaymentLook::PaymentLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &PaymentLook::changed);
}

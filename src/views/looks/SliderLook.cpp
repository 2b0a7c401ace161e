#include "views/looks/SliderLook.h"

SliderLook::SliderLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &SliderLook::changed);
}

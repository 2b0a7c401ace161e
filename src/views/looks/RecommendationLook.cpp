#include "views/looks/RecommendationLook.h"

RecommendationLook::RecommendationLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &RecommendationLook::changed);
}

/*
 * Builds the ten looks over one shared design and, for QML, finds that design in the engine.
 */
#include "views/looks/Looks.h"

#include <QQmlEngine>

// Each look is a child of this object and is deleted with it.
Looks::Looks(const Design& design, QObject* parent)
    : QObject(parent),
      screen_(new ScreenLook(design, this)),
      controls_(new ControlsLook(design, this)),
      dialog_(new DialogLook(design, this)),
      guest_(new GuestLook(design, this)),
      order_(new OrderLook(design, this)),
      payment_(new PaymentLook(design, this)),
      slider_(new SliderLook(design, this)),
      promo_(new PromoLook(design, this)),
      recommendation_(new RecommendationLook(design, this)),
      debug_(new DebugLook(design, this)) {}

Looks* Looks::create(QQmlEngine* engine, QJSEngine*) {
  const int designType = qmlTypeId("GuestDisplay", 1, 0, "Design");
  if (auto* design = engine->singletonInstance<Design*>(designType)) return new Looks(*design);
  // Without the module's Design (a bare engine) the looks read a design of their own.
  auto* own = new Design;
  auto* looks = new Looks(*own);
  // Children are deleted in the order they were added, so the design, added last, outlives the
  // looks that refer to it.
  own->setParent(looks);
  return looks;
}

#pragma once

#include "views/looks/ControlsLook.h"
#include "views/looks/DebugLook.h"
#include "views/looks/DialogLook.h"
#include "views/looks/GuestLook.h"
#include "views/looks/OrderLook.h"
#include "views/looks/PaymentLook.h"
#include "views/looks/PromoLook.h"
#include "views/looks/RecommendationLook.h"
#include "views/looks/ScreenLook.h"
#include "views/looks/SliderLook.h"

#include <QObject>
#include <QtQml/qqmlregistration.h>

class QJSEngine;
class QQmlEngine;

// How each part of the screen looks under the active preset and colour theme: which of the
// design's colours and text styles it shows, chosen in C++ so that every choice is testable
// without a window. QML names a look's property (Looks.dialog.text) and never picks by preset;
// a view model that needs a look's values (fonts to measure with) takes the look as an input.
class Looks : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_SINGLETON
  Q_PROPERTY(ScreenLook* screen READ screen CONSTANT)
  Q_PROPERTY(ControlsLook* controls READ controls CONSTANT)
  Q_PROPERTY(DialogLook* dialog READ dialog CONSTANT)
  Q_PROPERTY(GuestLook* guest READ guest CONSTANT)
  Q_PROPERTY(OrderLook* order READ order CONSTANT)
  Q_PROPERTY(PaymentLook* payment READ payment CONSTANT)
  Q_PROPERTY(SliderLook* slider READ slider CONSTANT)
  Q_PROPERTY(PromoLook* promo READ promo CONSTANT)
  Q_PROPERTY(RecommendationLook* recommendation READ recommendation CONSTANT)
  Q_PROPERTY(DebugLook* debug READ debug CONSTANT)

 public:
  explicit Looks(const Design& design, QObject* parent = nullptr);
  // QML's instance reads the engine's Design singleton.
  static Looks* create(QQmlEngine* engine, QJSEngine* scripts);

  ScreenLook* screen() const { return screen_; }
  ControlsLook* controls() const { return controls_; }
  DialogLook* dialog() const { return dialog_; }
  GuestLook* guest() const { return guest_; }
  OrderLook* order() const { return order_; }
  PaymentLook* payment() const { return payment_; }
  SliderLook* slider() const { return slider_; }
  PromoLook* promo() const { return promo_; }
  RecommendationLook* recommendation() const { return recommendation_; }
  DebugLook* debug() const { return debug_; }

 private:
  ScreenLook* screen_;
  ControlsLook* controls_;
  DialogLook* dialog_;
  GuestLook* guest_;
  OrderLook* order_;
  PaymentLook* payment_;
  SliderLook* slider_;
  PromoLook* promo_;
  RecommendationLook* recommendation_;
  DebugLook* debug_;
};

#include "views/common/Units.h"

#include "branding/models/TextStyle.h"
#include "views/common/ViewServices.h"

#include <QQmlEngine>

Units::Units(ServiceDisplayScale* scale, QObject* parent) : QObject(parent), scale_(scale ? scale : &ownScale_) {
  listener_ = scale_->addListener([this] { emit changed(); });
}

Units::~Units() {
  scale_->removeListener(listener_);
}

Units* Units::create(QQmlEngine* engine, QJSEngine*) {
  auto* services = engine->singletonInstance<ViewServices*>(qmlTypeId("GuestDisplay", 1, 0, "ViewServices"));
  return new Units(services ? services->displayScale : nullptr);
}

double Units::sw() const {
  return scale_->factorW();
}

double Units::sh() const {
  // A portrait window stacks its panels, each drawn for the square design: a vertical unit
  // is as tall as a horizontal one is wide, not stretched down the screen.
  return portrait() ? scale_->factorW() : scale_->factorH();
}

bool Units::portrait() const {
  return scale_->factorH() > scale_->factorW() * portraitStretch;
}

double Units::sf() const {
  return scale_->factorF();
}

int Units::minimumTextSize() const {
  return static_cast<int>(TextStyle::minimumPixelSize);
}

bool Units::wideScreen() const {
  return scale_->isWideScreen();
}

void Units::update(double width, double height, double devicePixelRatio) {
  scale_->init(QSizeF(width, height), devicePixelRatio);
}

#include "views/common/Units.h"

#include "app/services/design/ServiceDisplayScale.h"
#include "branding/models/TextStyle.h"
#include "support/app/Registry.h"

Units::Units(QObject* parent) : QObject(parent) {
  // A view made without the display scale (a widget on its own) still reads the constants.
  if (Registry::instance().isRegistered<ServiceDisplayScale>())
    listener_ = di<ServiceDisplayScale>().addListener([this] { emit changed(); });
}

Units::~Units() {
  if (listener_ && Registry::instance().isRegistered<ServiceDisplayScale>()) di<ServiceDisplayScale>().removeListener(listener_);
}

double Units::sw() const {
  return di<ServiceDisplayScale>().factorW();
}

double Units::sh() const {
  // A portrait window stacks its panels, each drawn for the square design: a vertical unit
  // is as tall as a horizontal one is wide, not stretched down the screen.
  const auto& scale = di<ServiceDisplayScale>();
  return portrait() ? scale.factorW() : scale.factorH();
}

bool Units::portrait() const {
  const auto& scale = di<ServiceDisplayScale>();
  return scale.factorH() > scale.factorW() * portraitStretch;
}

double Units::sf() const {
  return di<ServiceDisplayScale>().factorF();
}

int Units::minimumTextSize() const {
  return static_cast<int>(TextStyle::minimumPixelSize);
}

bool Units::wideScreen() const {
  return di<ServiceDisplayScale>().isWideScreen();
}

void Units::update(double width, double height, double devicePixelRatio) {
  di<ServiceDisplayScale>().init(QSizeF(width, height), devicePixelRatio);
}

/*
 * Passes the display-scale service on to QML: the getters read the service anew on each call, and
 * its notifications are re-emitted as changed(), which makes bindings read them again.
 */
#include "views/common/Units.h"

#include "app/services/design/ServiceDisplayScale.h"
#include "support/app/Registry.h"

Units::Units(QObject* parent) : QObject(parent) {
  listener_ = di<ServiceDisplayScale>().addListener([this] { emit changed(); });
}

Units::~Units() {
  // The listener captures this, so it is removed before the object goes.
  if (Registry::instance().isRegistered<ServiceDisplayScale>()) di<ServiceDisplayScale>().removeListener(listener_);
}

double Units::sw() const {
  return di<ServiceDisplayScale>().factorW();
}

double Units::sh() const {
  return di<ServiceDisplayScale>().factorH();
}

double Units::sf() const {
  return di<ServiceDisplayScale>().factorF();
}

bool Units::wideScreen() const {
  return di<ServiceDisplayScale>().isWideScreen();
}

void Units::update(double width, double height, double devicePixelRatio) {
  di<ServiceDisplayScale>().init(QSizeF(width, height), devicePixelRatio);
}

/*
 * Adds a manual clock, the context holder and the display scale to a TestHome. The base
 * constructor resets the registry, so the registrations here can only follow it.
 */
#include "tests/common/ViewTestHome.h"

#include "app/services/link/ServiceAppContext.h"
#include "app/services/design/ServiceDisplayScale.h"
#include "support/app/Registry.h"
#include "views/common/ViewServices.h"

ViewTestHome::ViewTestHome() : clock(std::make_shared<ManualClock>()) {
  Clock::install(clock);
  auto& registry = Registry::instance();
  registry.registerLazySingleton<ServiceAppContext>([] { return std::make_shared<ServiceAppContext>(); });
  registry.registerLazySingleton<ServiceDisplayScale>([] { return std::make_shared<ServiceDisplayScale>(); });
}

ViewTestHome::~ViewTestHome() {
  // Released by hand while the registry is still filled; the base destructor that resets it runs
  // after this body.
  services_.reset();
  Clock::install(nullptr);
}

ViewServices* ViewTestHome::services() {
  if (!services_) services_.reset(ViewServices::fromRegistry());
  return services_.get();
}

#include "tests/common/ViewTestHome.h"

#include "app/services/ServiceAppContext.h"
#include "app/services/ServiceDisplayScale.h"
#include "support/app/Registry.h"

ViewTestHome::ViewTestHome() : clock(std::make_shared<ManualClock>()) {
  Clock::install(clock);
  auto& registry = Registry::instance();
  registry.registerLazySingleton<ServiceAppContext>([] { return std::make_shared<ServiceAppContext>(); });
  registry.registerLazySingleton<ServiceDisplayScale>([] { return std::make_shared<ServiceDisplayScale>(); });
}

ViewTestHome::~ViewTestHome() {
  Clock::install(nullptr);
}

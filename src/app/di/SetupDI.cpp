#include "di/SetupDI.h"

#include "app/AppSupport.h"
#include "app/Registry.h"
#include "services/ServicePayloads.h"
#include "wrappers/WrapperPackageInfo.h"

namespace {

template <class T>
void lazy() {
  Registry::instance().registerLazySingleton<T>([] { return std::make_shared<T>(); });
}

}  // namespace

void setupDI() {
  auto& registry = Registry::instance();
  AppSupport::setupSupportDI({});

  // Package information is read once at start-up and kept.
  registry.unregister<WrapperPackageInfo>();
  lazy<WrapperPackageInfo>();

  lazy<ServicePayloads>();
}

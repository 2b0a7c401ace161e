#include "di/SetupDI.h"

#include "api/AuthRestClient.h"
#include "api/PayloadsRestClient.h"
#include "api/TerminalsRestClient.h"
#include "app/AppSupport.h"
#include "app/Registry.h"
#include "services/ServiceAppContext.h"
#include "services/ServiceAssets.h"
#include "services/ServiceAuth.h"
#include "services/ServiceConnectionHealth.h"
#include "services/ServiceDevice.h"
#include "services/ServicePayloads.h"
#include "services/ServiceRabbit.h"
#include "services/ServiceReconnectManager.h"
#include "services/ServiceTerminals.h"
#include "services/StartupCheck.h"
#include "services/ServiceZelborBaseUrl.h"
#include "services/ServiceZelborBuildConfig.h"
#include "services/ServiceZelborDesign.h"
#include "translate/Translate.h"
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

  lazy<Translate>();
  lazy<ServiceZelborBuildConfig>();
  lazy<ServiceZelborDesign>();
  lazy<ServiceZelborBaseUrl>();
  lazy<ServiceAssets>();
  lazy<ServiceAuth>();
  lazy<ServicePayloads>();
  lazy<ServiceTerminals>();
  lazy<ServiceAppContext>();
  lazy<ServiceConnectionHealth>();
  lazy<ServiceDevice>();
  lazy<ServiceRabbit>();
  lazy<ServiceReconnectManager>();
  lazy<StartupCheck>();
  lazy<AuthRestClient>();
  lazy<PayloadsRestClient>();
  lazy<TerminalsRestClient>();
}

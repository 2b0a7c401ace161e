#include "app/di/SetupDI.h"

#include "app/api/AuthRestClient.h"
#include "app/api/PayloadsRestClient.h"
#include "app/api/TerminalsRestClient.h"
#include "app/dialogs/DialogsRequestDisplay.h"
#include "support/app/AppSupport.h"
#include "support/app/Registry.h"
#include "app/services/ServiceAppContext.h"
#include "branding/services/ServiceAssets.h"
#include "app/services/ServiceAuth.h"
#include "app/services/ServiceConnectionHealth.h"
#include "app/services/ServiceDevice.h"
#include "app/services/ServiceDisplayScale.h"
#include "app/services/ServiceDishImages.h"
#include "app/services/ServiceImageCache.h"
#include "app/services/LogSenderOutput.h"
#include "app/services/ServiceLogSender.h"
#include "app/services/ServicePayloads.h"
#include "app/services/ServiceRabbit.h"
#include "app/services/ServiceReconnectManager.h"
#include "app/services/ServiceTerminals.h"
#include "app/services/SettingsPinGuard.h"
#include "app/services/PairingCodeGuard.h"
#include "app/services/ServicePairing.h"
#include "app/services/StartupCheck.h"
#include "app/services/TerminalLinkWiring.h"
#include "branding/services/ServiceZelborBaseUrl.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDebug.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/libs/figma/ToolsFigma.h"
#include "branding/translate/Translate.h"
#include "support/wrappers/WrapperPackageInfo.h"
#include "branding/config/SettingsKeys.h"

namespace {

template <class T>
void lazy() {
  Registry::instance().registerLazySingleton<T>([] { return std::make_shared<T>(); });
}

}  // namespace

void setupDI() {
  AppSupport::setupSupportDI(SettingsKeys::credentialNames(), {std::make_shared<LogSenderOutput>()});
  // The request pipeline's alerts, notices and progress go through the app's Dialogs.
  Registry::instance().registerLazySingleton<RequestDisplay>([] { return std::make_shared<DialogsRequestDisplay>(); });

  lazy<Translate>();
  lazy<ServiceZelborBuildConfig>();
  lazy<ServiceZelborDesign>();
  lazy<ServiceZelborBaseUrl>();
  lazy<ServiceZelborDebug>();
  lazy<ToolsFigma>();
  lazy<ServiceAssets>();
  lazy<ServiceAuth>();
  lazy<ServicePayloads>();
  Registry::instance().registerLazySingleton<ServiceTerminals>(
      [] { return std::make_shared<ServiceTerminals>(Clock::current(), TerminalLinkWiring::channel()); });
  lazy<ServiceAppContext>();
  lazy<ServiceConnectionHealth>();
  lazy<ServiceDevice>();
  lazy<ServiceDisplayScale>();
  lazy<ServiceImageCache>();
  lazy<ServiceDishImages>();
  lazy<ServiceRabbit>();
  Registry::instance().registerLazySingleton<ServiceReconnectManager>(
      [] { return std::make_shared<ServiceReconnectManager>(TerminalLinkWiring::reconnectSteps()); });
  lazy<StartupCheck>();
  lazy<SettingsPinGuard>();
  lazy<PairingCodeGuard>();
  lazy<ServicePairing>();
  lazy<ServiceLogSender>();
  lazy<AuthRestClient>();
  lazy<PayloadsRestClient>();
  lazy<TerminalsRestClient>();
}

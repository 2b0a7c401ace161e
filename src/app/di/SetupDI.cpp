/*
 * Fills the registry with the factories of the application's services. The support stage runs
 * first, then come the request display and diagnostics, the branding and link services, the
 * pairing guards and the REST clients. A factory that needs another service asks for it with di()
 * inside its lambda, so the lookup happens when the service is built and not while this list runs.
 * That lets a factory name a service registered further down, provided nothing asks for it before
 * the list is done.
 */
#include "app/di/SetupDI.h"

#include "app/api/AuthRestClient.h"
#include "app/api/PayloadsRestClient.h"
#include "app/api/TerminalsRestClient.h"
#include "app/dialogs/DialogsRequestDisplay.h"
#include "support/app/AppSupport.h"
#include "support/app/Registry.h"
#include "app/services/link/ServiceAppContext.h"
#include "branding/services/ServiceAssets.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServiceDevice.h"
#include "app/services/design/ServiceDisplayScale.h"
#include "app/services/images/ServiceDishImages.h"
#include "app/services/images/ServiceImageCache.h"
#include "app/services/diagnostics/LogSenderOutput.h"
#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/di/LogStreamLabels.h"
#include "app/services/diagnostics/ServiceLogSender.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceRabbit.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "app/services/link/ServiceTerminals.h"
#include "app/services/pairing/SettingsPinGuard.h"
#include "app/services/pairing/PairingCodeGuard.h"
#include "app/services/pairing/ServicePairing.h"
#include "app/services/pairing/StartupCheck.h"
#include "app/services/link/TerminalLinkWiring.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"
#include "branding/services/ServiceZelborBaseUrl.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDebug.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/libs/figma/ToolsFigma.h"
#include "support/libs/sentry/SentryClient.h"
#include "branding/translate/Translate.h"
#include "support/wrappers/WrapperPackageInfo.h"
#include "branding/config/SettingsKeys.h"

namespace {

// Serves types that std::make_shared can build without arguments; a service that takes constructor
// arguments needs its factory written out, as several below do.
template <class T>
void lazy() {
  Registry::instance().registerLazySingleton<T>([] { return std::make_shared<T>(); });
}

}  // namespace

void setupDI() {
  // The log output is built right here, ahead of the ServiceLogSender registration further down.
  AppSupport::setupSupportDI(SettingsKeys::credentialNames(), {std::make_shared<LogSenderOutput>()});
  // The request pipeline's alerts, notices and progress go through the app's Dialogs.
  Registry::instance().registerLazySingleton<RequestDisplay>([] { return std::make_shared<DialogsRequestDisplay>(); });
  // The source is a lookup instead of a fixed object, so the display is searched for when the
  // pipeline asks and not during setup.
  RequestDisplay::setSource([] { return registered<RequestDisplay>(); });
  // Building this service resolves SentryClient, so the client has to be registered by then;
  // ErrorReportingSetup::start() registers one if there is none.
  Registry::instance().registerLazySingleton<ServiceDiagnostics>(
      [] { return std::make_shared<ServiceDiagnostics>(di<SentryClient>()); });

  lazy<Translate>();
  lazy<ServiceZelborBuildConfig>();
  lazy<ServiceZelborDesign>();
  lazy<ServiceZelborBaseUrl>();
  lazy<ServiceZelborDebug>();
  Registry::instance().registerLazySingleton<ToolsFigma>([] {
    return std::make_shared<ToolsFigma>(di<ToolsStorage>(), di<ToolsEventBus>());
  });
  lazy<ServiceAssets>();
  ServiceAuth::registerIn(Registry::instance());
  lazy<ServicePayloads>();
  // The channel is made inside the factory, so it comes into being together with the service that
  // uses it.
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
  // Both guards get a plain pointer to the storage and do not own it: the registered ToolsStorage
  // has to outlive them.
  Registry::instance().registerLazySingleton<SettingsPinGuard>(
      [] { return std::make_shared<SettingsPinGuard>(Clock::current(), &di<ToolsStorage>()); });
  Registry::instance().registerLazySingleton<PairingCodeGuard>(
      [] { return std::make_shared<PairingCodeGuard>(Clock::current(), &di<ToolsStorage>()); });
  lazy<ServicePairing>();
  // Only the label callbacks are handed over here; building the sender does not read the terminal
  // id or the context.
  Registry::instance().registerLazySingleton<ServiceLogSender>(
      [] { return std::make_shared<ServiceLogSender>(Clock::current(), LogStreamLabels::fromRegistry()); });
  lazy<AuthRestClient>();
  lazy<PayloadsRestClient>();
  lazy<TerminalsRestClient>();
}

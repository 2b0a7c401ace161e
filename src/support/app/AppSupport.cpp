/*
 * Fills the registry with the support services and then opens the settings store. setupSupportDI
 * has to run before init, which fetches ToolsStorage from the registry.
 */
#include "support/app/AppSupport.h"

#include "support/app/Registry.h"
#include "support/app/LoggerSetup.h"
#include "support/libs/sentry/SentryClient.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/UtilsTimer.h"
#include "support/wrappers/WrapperPackageInfo.h"

void AppSupport::setupSupportDI(QStringList credentialKeys, std::vector<std::shared_ptr<LogOutput>> additionalOutputs) {
  auto& registry = Registry::instance();
  // The keys are captured by value, since the factory may run long after this call has returned.
  registry.registerLazySingleton<ToolsStorage>(
      [credentialKeys] { return std::make_shared<ToolsStorage>(credentialKeys); });
  registry.registerLazySingleton<ToolsEventBus>([] { return std::make_shared<ToolsEventBus>(); });
  registry.registerLazySingleton<SentryClient>([] { return std::make_shared<SentryClient>(); });
  registry.registerLazySingleton<WrapperPackageInfo>([] { return std::make_shared<WrapperPackageInfo>(); });
  registry.registerFactoryParam<UtilsTimer, std::chrono::milliseconds, std::function<void()>>(
      [](std::chrono::milliseconds duration, std::function<void()> callback) {
        return std::make_shared<UtilsTimer>(duration, std::move(callback));
      });
  // File output starts switched off; LoggerSetup::updateLogger can turn it on later.
  LoggerSetup::registerLogger(false, FileLimits{}, std::move(additionalOutputs));
}

void AppSupport::init() {
  di<ToolsStorage>().init();
}

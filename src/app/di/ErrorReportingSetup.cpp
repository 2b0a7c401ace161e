#include "app/di/ErrorReportingSetup.h"

#include "app/api/RequestErrorReporterSentry.h"
#include "branding/config/Config.h"
#include "support/app/Registry.h"
#include "support/libs/sentry/SentryClient.h"
#include "support/wrappers/WrapperPackageInfo.h"

bool ErrorReportingSetup::start() {
  auto& registry = Registry::instance();
  if (!registry.isRegistered<SentryClient>())
    registry.registerLazySingleton<SentryClient>([] { return std::make_shared<SentryClient>(); });
  const Config& config = di<Config>();
  SentryOptions options;
  options.dsn = config.errorReportingDsn;
  options.release = QStringLiteral("guest-display@") + di<WrapperPackageInfo>().versionLabel();
  options.caCertificatesFile = config.caCertificatesFile;
  SentryClient& client = di<SentryClient>();
  if (!client.start(std::move(options))) return false;
  registry.registerSingleton<RequestErrorReporter>(std::make_shared<RequestErrorReporterSentry>(client));
  return true;
}

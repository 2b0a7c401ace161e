/*
 * Brings up error reporting in two parts. start() hands the client its connection and release
 * details once, while displayScope() is passed as a function and looks up the device, terminal,
 * plugin connection and build each time it is called, so its tags follow the state of that moment.
 * Config and WrapperPackageInfo must be registered before start() runs.
 */
#include "app/di/ErrorReportingSetup.h"

#include "app/services/link/ServiceDevice.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceTerminals.h"
#include "branding/config/Config.h"
#include "support/app/Registry.h"
#include "support/libs/sentry/SentryClient.h"
#include "support/wrappers/WrapperPackageInfo.h"

#include <QSysInfo>

namespace {

SentryScope displayScope() {
  SentryScope scope;
  const ServiceDevice* device = registered<ServiceDevice>();
  // An empty device name counts as none and gives way to the host name.
  scope.serverName = device && !device->deviceName().isEmpty() ? device->deviceName() : QSysInfo::machineHostName();
  if (const ServiceTerminals* terminals = registered<ServiceTerminals>()) scope.tags[QStringLiteral("guest_id")] = terminals->terminalId();
  if (const ServicePayloads* payloads = registered<ServicePayloads>()) {
    if (const std::optional<Connection> plugin = payloads->pluginConnection())
      scope.tags[QStringLiteral("terminal_id")] = QString::fromStdString(plugin->terminalId);
  }
  if (const WrapperPackageInfo* package = registered<WrapperPackageInfo>()) scope.tags[QStringLiteral("build")] = package->getBuildNumber();
  return scope;
}

}  // namespace

bool ErrorReportingSetup::start() {
  auto& registry = Registry::instance();
  // A client registered earlier is kept, as reports may already be waiting in it.
  if (!registry.isRegistered<SentryClient>())
    registry.registerLazySingleton<SentryClient>([] { return std::make_shared<SentryClient>(); });
  const Config& config = di<Config>();
  SentryOptions options;
  options.dsn = config.errorReportingDsn;
  options.release = QStringLiteral("guest-display@") + di<WrapperPackageInfo>().versionLabel();
  options.caCertificatesFile = config.caCertificatesFile;
  options.appName = config.componentKey;
  options.appVersion = di<WrapperPackageInfo>().getVersion();
  options.appBuild = di<WrapperPackageInfo>().getBuildNumber();
  SentryClient& client = di<SentryClient>();
  // Set before the start, so that the waiting reports can carry the tags too.
  client.setScopeProvider(&displayScope);
  return client.start(std::move(options));
}

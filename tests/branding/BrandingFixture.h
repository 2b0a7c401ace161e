/*
 * Prepares a test for the branding code: settings go into the registry at once, services are
 * created at first use, and small input files are written on request. A test makes its TestHome,
 * calls registerBranding and then sets build config or asset overrides before it asks for a
 * service.
 */
#pragma once

#include "branding/AppAssets.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "branding/services/ServiceAssets.h"
#include "branding/services/ServiceZelborBaseUrl.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/translate/Translate.h"

#include <QDir>
#include <QFile>
#include <memory>

// Registers the deployment settings and the branding services on a fresh registry (after
// TestHome), the way start-up does.
inline std::shared_ptr<Config> registerBranding(std::shared_ptr<Config> config = std::make_shared<Config>()) {
  auto& registry = Registry::instance();
  // Registered as a ready object, so a test can pass its own Config and keep changing it through
  // the returned pointer.
  registry.registerSingleton<Config>(config);
  registry.registerLazySingleton<Translate>([] { return std::make_shared<Translate>(); });
  registry.registerLazySingleton<ServiceZelborBuildConfig>([] { return std::make_shared<ServiceZelborBuildConfig>(); });
  registry.registerLazySingleton<ServiceZelborDesign>([] { return std::make_shared<ServiceZelborDesign>(); });
  registry.registerLazySingleton<ServiceZelborBaseUrl>([] { return std::make_shared<ServiceZelborBaseUrl>(); });
  registry.registerLazySingleton<ServiceAssets>([] { return std::make_shared<ServiceAssets>(); });
  // Overrides outlive a single test, so those of an earlier one are dropped here. A test sets its
  // own after this call.
  AppAssets::clearOverrides();
  return config;
}

// Writes text to a file under dir and returns its path.
inline QString writeFile(const QString& dir, const QString& name, const QByteArray& text) {
  const QString path = QDir(dir).filePath(name);
  // Creates missing folders, so name may contain a subpath.
  QDir().mkpath(QFileInfo(path).absolutePath());
  QFile file(path);
  file.open(QIODevice::WriteOnly | QIODevice::Truncate);
  file.write(text);
  return path;
}

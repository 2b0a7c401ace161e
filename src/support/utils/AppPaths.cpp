/*
 * Works out where settings, documents, cache, keys and the lock file live. Each call reads
 * GUEST_DISPLAY_HOME anew; an empty value counts as unset, and Qt's standard locations then apply.
 * Those depend on the application's name, so it must be set before the first call. Paths are only
 * computed here, and no folder is created.
 */
#include "support/utils/AppPaths.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

QString underHome(const QString& relative) {
  return QDir(AppPaths::home()).filePath(relative);
}

QString standard(QStandardPaths::StandardLocation location) {
  return QStandardPaths::writableLocation(location);
}

}  // namespace

QString AppPaths::home() {
  return qEnvironmentVariable("GUEST_DISPLAY_HOME");
}

QString AppPaths::settingsFile() {
  if (!home().isEmpty()) return underHome(QStringLiteral("settings.ini"));
  return QDir(standard(QStandardPaths::AppConfigLocation)).filePath(QStringLiteral("settings.ini"));
}

QString AppPaths::documentsDir() {
  if (!home().isEmpty()) return underHome(QStringLiteral("documents"));
  return QDir(standard(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("documents"));
}

QString AppPaths::cacheDir() {
  if (!home().isEmpty()) return underHome(QStringLiteral("cache"));
  return standard(QStandardPaths::CacheLocation);
}

QString AppPaths::keysDir() {
  if (!home().isEmpty()) return underHome(QStringLiteral("keys"));
  return QDir(standard(QStandardPaths::AppDataLocation)).filePath(QStringLiteral("keys"));
}

QString AppPaths::instanceLockFile() {
  // Derived from the settings path, so displays with different homes get different locks.
  return QFileInfo(settingsFile()).dir().filePath(QStringLiteral("guest-display.lock"));
}

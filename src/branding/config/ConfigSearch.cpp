/*
 * Turns four places into an ordered list of paths for the settings file and picks one. current()
 * reads the places from the process and the platform, while candidates() and locate() work only on
 * the Places they are given.
 */
#include "branding/config/ConfigSearch.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace {

constexpr auto kFolder = "guest-display";

QString systemConfigDir() {
#ifdef Q_OS_WIN
  return qEnvironmentVariable("ProgramData", QStringLiteral("C:/ProgramData"));
#else
  return QStringLiteral("/etc");
#endif
}

QString inFolder(const QString& base) {
  // The base "/etc" gives "/etc/guest-display/guest-display.json".
  return QDir(base).filePath(QLatin1String(kFolder) + u'/' + QLatin1String(ConfigSearch::fileName));
}

}  // namespace

ConfigSearch::Places ConfigSearch::current() {
  Places places;
  places.fromEnvironment = qEnvironmentVariable(environmentVariable);
  // Needs a live QCoreApplication; without one Qt returns an empty path and candidates() skips
  // this place.
  places.executableDir = QCoreApplication::applicationDirPath();
  places.userConfigDir = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation);
  places.systemConfigDir = systemConfigDir();
  return places;
}

QStringList ConfigSearch::candidates(const Places& places) {
  QStringList files;
  if (!places.fromEnvironment.isEmpty()) files << places.fromEnvironment;
  if (!places.executableDir.isEmpty()) files << QDir(places.executableDir).filePath(QLatin1String(fileName));
  if (!places.userConfigDir.isEmpty()) files << inFolder(places.userConfigDir);
  if (!places.systemConfigDir.isEmpty()) files << inFolder(places.systemConfigDir);
  return files;
}

QString ConfigSearch::locate(const Places& places) {
  if (!places.fromEnvironment.isEmpty()) return places.fromEnvironment;
  // The environment's file was settled above, so this walks the other places; isFile() passes over
  // a directory of that name.
  for (const QString& file : candidates(places))
    if (QFileInfo(file).isFile()) return file;
  return {};
}

#pragma once

#include <QString>
#include <QStringList>

// Where the deployment settings file is looked for, so that a packaged display finds the
// file an administrator filled in and a build tree still finds the one beside its program.
class ConfigSearch {
 public:
  static constexpr const char* fileName = "guest-display.json";
  static constexpr const char* environmentVariable = "GUEST_DISPLAY_CONFIG";

  struct Places {
    QString fromEnvironment;  // the file named by GUEST_DISPLAY_CONFIG, or ""
    QString executableDir;
    QString userConfigDir;    // $XDG_CONFIG_HOME, else ~/.config (per-user on Windows)
    QString systemConfigDir;  // /etc (the machine-wide folder on Windows)
  };

  static Places current();
  // Every file in the order it is tried.
  static QStringList candidates(const Places& places);
  // The file to read: the named one even when it is missing (a wrong path must show, not
  // fall back silently to another file), else the first that exists, else "".
  static QString locate(const Places& places);
};

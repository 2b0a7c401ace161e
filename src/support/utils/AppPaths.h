#pragma once

#include <QString>

// Where per-user state lives. With GUEST_DISPLAY_HOME set, everything is under that one
// folder (tests, demos, several displays on one machine); otherwise the platform's
// per-user locations are used.
class AppPaths {
 public:
  static QString home();            // GUEST_DISPLAY_HOME or "" when unset
  static QString settingsFile();    // INI settings store
  static QString documentsDir();    // app_logs.txt, debug.txt, downloaded fonts
  static QString cacheDir();        // image cache
  static QString keysDir();         // per-user key files (0600)
  static QString instanceLockFile();  // held while a display runs on this home, beside the settings store
};

#pragma once

#include "branding/config/Config.h"

#include <QByteArray>

// The product build: constants plus the deployment settings file (JSON). The file is
// the path in GUEST_DISPLAY_CONFIG, else "guest-display.json" beside the executable.
class ConfigProduct : public Config {
 public:
  // Reads the deployment file. A missing or malformed file leaves the settings empty and
  // sets loadError; the display then starts unpaired without a backend.
  static ConfigProduct load();
  static ConfigProduct fromFile(const QString& path);
  static ConfigProduct fromJson(const QByteArray& json, const QString& baseDir = QString());

  static QString defaultPath();
};

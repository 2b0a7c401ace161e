#pragma once

#include "branding/config/Config.h"

#include <QByteArray>

// The product build: constants plus the deployment settings file (JSON), found by
// ConfigSearch.
class ConfigProduct : public Config {
 public:
  // Reads the deployment file. A missing or malformed file leaves the settings empty and
  // sets loadError; the display then starts unpaired without a backend.
  static ConfigProduct load();
  static ConfigProduct fromFile(const QString& path);
  static ConfigProduct fromJson(const QByteArray& json, const QString& baseDir = QString());
};

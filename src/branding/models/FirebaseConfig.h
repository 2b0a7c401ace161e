#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>

// Firebase identifiers of the brand's apps; carried unchanged.
struct FirebaseConfig {
  QString androidPackageName;
  QString iosAppId;
  QString iosBundleId;

  static FirebaseConfig fromJson(const JsonReader& value);
  Json toJson() const;
};

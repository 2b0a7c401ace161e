#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>
#include <cstdint>

// One tab of a design's tab bar; carried unchanged.
struct TapBarSetting {
  QString deeplink;
  QString icon;
  QString iconActive;
  int64_t order = 0;

  static TapBarSetting fromJson(const JsonReader& value);
  Json toJson() const;
};

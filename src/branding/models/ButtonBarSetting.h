#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>
#include <optional>

// One button of a design's button bar; carried unchanged.
struct ButtonBarSetting {
  QString link;
  std::optional<Json> labels;

  static ButtonBarSetting fromJson(const JsonReader& value);
  Json toJson() const;
};

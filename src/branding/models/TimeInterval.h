#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>

// A "from"-"to" interval of a category schedule; carried unchanged.
struct TimeInterval {
  QString from;
  QString to;

  static TimeInterval fromJson(const JsonReader& value);
  Json toJson() const;
};

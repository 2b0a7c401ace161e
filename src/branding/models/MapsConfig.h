#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>

// Map settings of a design; carried unchanged.
struct MapsConfig {
  QString mapService;
  QString homescreenMap;
  QString mapStyle;
  QString apiKey;
  QString yandexWebApiKey;

  static MapsConfig fromJson(const JsonReader& value);
  Json toJson() const;
};

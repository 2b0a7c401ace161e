/*
 * Converts map settings between a JSON object and a record of strings, reading each value through
 * stringOrEmpty and writing each one back.
 */
#include "branding/models/MapsConfig.h"

#include "branding/models/DesignValues.h"

using DesignValues::stringOrEmpty;

MapsConfig MapsConfig::fromJson(const JsonReader& value) {
  value.requireObject();
  // The values are matched to members by position, so they must follow the declaration order in
  // MapsConfig.
  return {stringOrEmpty(value, "map_service"), stringOrEmpty(value, "homescreen_map"), stringOrEmpty(value, "map_style"),
          stringOrEmpty(value, "api_key"), stringOrEmpty(value, "yandex_web_api_key")};
}

Json MapsConfig::toJson() const {
  Json json = Json::object();
  json["map_service"] = mapService.toStdString();
  json["homescreen_map"] = homescreenMap.toStdString();
  json["map_style"] = mapStyle.toStdString();
  json["api_key"] = apiKey.toStdString();
  json["yandex_web_api_key"] = yandexWebApiKey.toStdString();
  return json;
}

/*
 * Reads and writes one button entry, keeping its labels as raw JSON.
 */
#include "branding/models/ButtonBarSetting.h"

#include "branding/models/DesignValues.h"

ButtonBarSetting ButtonBarSetting::fromJson(const JsonReader& value) {
  value.requireObject();
  ButtonBarSetting setting;
  setting.link = DesignValues::stringOrEmpty(value, "link");
  // Missing labels stay unset and toJson() omits the key, whereas the link is written even when
  // empty.
  if (value.has("labels")) setting.labels = value.at("labels").value();
  return setting;
}

Json ButtonBarSetting::toJson() const {
  Json json = Json::object();
  json["link"] = link.toStdString();
  if (labels) json["labels"] = *labels;
  return json;
}

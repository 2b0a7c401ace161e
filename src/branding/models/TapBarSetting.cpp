/*
 * Converts one tab entry between its JSON object and the TapBarSetting record; toJson() writes
 * each key even when the input had none.
 */
#include "branding/models/TapBarSetting.h"

#include "branding/models/DesignValues.h"

TapBarSetting TapBarSetting::fromJson(const JsonReader& value) {
  value.requireObject();
  TapBarSetting setting;
  setting.deeplink = DesignValues::stringOrEmpty(value, "deeplink");
  setting.icon = DesignValues::stringOrEmpty(value, "icon");
  setting.iconActive = DesignValues::stringOrEmpty(value, "icon_active");
  // A tab without an "order" gets 0, the same as one that states 0.
  setting.order = value.optInteger("order").value_or(0);
  return setting;
}

Json TapBarSetting::toJson() const {
  Json json = Json::object();
  json["deeplink"] = deeplink.toStdString();
  json["icon"] = icon.toStdString();
  json["icon_active"] = iconActive.toStdString();
  json["order"] = order;
  return json;
}

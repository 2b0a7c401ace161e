/*
 * Converts a localisation between its JSON object and the Localization record, handing the nested
 * design and brands to their own converters. Reading fills in defaults, so writing a record that
 * was read from a sparse object yields a fuller one.
 */
#include "branding/models/Localization.h"

#include "branding/models/DesignValues.h"

QString Localization::withTrailingSlash(const QString& url) {
  return url.endsWith(u'/') ? url : url + u'/';
}

Localization Localization::fromJson(const JsonReader& value) {
  value.requireObject();
  Localization localization;
  localization.name = DesignValues::stringOrEmpty(value, "name");
  localization.serverUrl = withTrailingSlash(DesignValues::stringOrEmpty(value, "server_url"));
  // Without a "config" object the default DesignConfig stays, and toJson() then writes that
  // default out.
  if (auto config = value.optObject("config")) localization.designConfig = DesignConfig::fromJson(*config);
  for (const JsonReader& domain : value.optArray("associated_domains"))
    localization.associatedDomains.append(QString::fromStdString(domain.asString()));
  for (const JsonReader& brand : value.optArray("brands")) localization.brands.push_back(Brand::fromJson(brand));
  return localization;
}

Json Localization::toJson() const {
  Json json = Json::object();
  json["name"] = name.toStdString();
  json["server_url"] = serverUrl.toStdString();
  json["config"] = designConfig.toJson();
  Json domains = Json::array();
  for (const QString& domain : associatedDomains) domains.push_back(domain.toStdString());
  json["associated_domains"] = std::move(domains);
  Json brandList = Json::array();
  for (const Brand& brand : brands) brandList.push_back(brand.toJson());
  json["brands"] = std::move(brandList);
  return json;
}

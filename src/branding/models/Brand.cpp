/*
 * Converts a brand between JSON and its struct, leaving the design section to DesignConfig.
 */
#include "branding/models/Brand.h"

#include "branding/models/DesignValues.h"

Brand Brand::fromJson(const JsonReader& value) {
  value.requireObject();
  Brand brand;
  brand.name = DesignValues::stringOrEmpty(value, "name");
  brand.companyName = DesignValues::stringOrEmpty(value, "company_name");
  brand.slug = DesignValues::stringOrEmpty(value, "slug");
  // Without a "config" object the brand keeps a default-built DesignConfig, and toJson() still
  // writes the key.
  if (auto config = value.optObject("config")) brand.config = DesignConfig::fromJson(*config);
  return brand;
}

Json Brand::toJson() const {
  Json json = Json::object();
  json["name"] = name.toStdString();
  json["company_name"] = companyName.toStdString();
  json["slug"] = slug.toStdString();
  json["config"] = config.toJson();
  return json;
}

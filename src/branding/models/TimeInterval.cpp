/*
 * Converts a schedule interval between JSON and two strings; the times are neither parsed nor
 * compared.
 */
#include "branding/models/TimeInterval.h"

#include "branding/models/DesignValues.h"

TimeInterval TimeInterval::fromJson(const JsonReader& value) {
  value.requireObject();
  return {DesignValues::stringOrEmpty(value, "from"), DesignValues::stringOrEmpty(value, "to")};
}

Json TimeInterval::toJson() const {
  Json json = Json::object();
  json["from"] = from.toStdString();
  json["to"] = to.toStdString();
  return json;
}

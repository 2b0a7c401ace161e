/*
 * Wraps the optional settings data in an object, for storage or for the log.
 */
#include "app/models/link/TerminalConfig.h"

TerminalConfig TerminalConfig::fromJson(const JsonReader& json) {
  json.requireObject();
  const auto data = json.optObject("data");
  // A configuration without data is valid, not an error.
  if (!data) return {};
  return {TerminalConfigData::fromJson(*data)};
}

Json TerminalConfig::toJson() const {
  // Starts as an object so that absent data encodes as {}, not null.
  Json json = Json::object();
  if (data) json["data"] = data->toJson();
  return json;
}

Json TerminalConfig::toLogJson() const {
  Json json = Json::object();
  if (data) json["data"] = data->toLogJson();
  return json;
}

std::string TerminalConfig::toLogString() const {
  return toLogJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

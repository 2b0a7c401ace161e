/*
 * Decodes two optional settings and encodes them with or without the PIN.
 */
#include "app/models/link/TerminalConfigData.h"

TerminalConfigData TerminalConfigData::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.optInteger("session_timeout_minutes"), json.optString("settings_pin")};
}

// Adds the PIN on top of the log form: a new plain field belongs in toLogJson and reaches both, a
// secret one belongs here.
Json TerminalConfigData::toJson() const {
  Json json = toLogJson();
  if (settingsPin) json["settings_pin"] = *settingsPin;
  return json;
}

Json TerminalConfigData::toLogJson() const {
  Json json = Json::object();
  if (sessionTimeoutMinutes) json["session_timeout_minutes"] = *sessionTimeoutMinutes;
  return json;
}

std::string TerminalConfigData::toLogString() const {
  return toLogJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

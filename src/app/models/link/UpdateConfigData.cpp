/*
 * Decodes and encodes an addressed settings update; its three members are required, while the
 * settings inside data may be absent.
 */
#include "app/models/link/UpdateConfigData.h"

UpdateConfigData UpdateConfigData::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.string("terminal_id"), json.string("key"), TerminalConfigData::fromJson(json.object("data"))};
}

Json UpdateConfigData::toJson() const {
  return Json{{"terminal_id", terminalId}, {"key", key}, {"data", data.toJson()}};
}

// Differs from toJson only in the nested encoder.
Json UpdateConfigData::toLogJson() const {
  return Json{{"terminal_id", terminalId}, {"key", key}, {"data", data.toLogJson()}};
}

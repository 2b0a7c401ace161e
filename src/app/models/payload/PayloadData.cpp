/*
 * Decodes and encodes the pairing by delegating to its two parts, which both have to be present as
 * objects.
 */
#include "app/models/payload/PayloadData.h"

PayloadData PayloadData::fromJson(const JsonReader& json) {
  json.requireObject();
  return {Connection::fromJson(json.object("connection")), TerminalInfo::fromJson(json.object("terminal_info"))};
}

Json PayloadData::toJson() const {
  return Json{{"connection", connection.toJson()}, {"terminal_info", terminalInfo.toJson()}};
}

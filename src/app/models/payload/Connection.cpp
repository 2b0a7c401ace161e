/*
 * Maps the plugin's address to and from a flat JSON object of two required texts.
 */
#include "app/models/payload/Connection.h"

Connection Connection::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.string("terminal_id"), json.string("component_name")};
}

Json Connection::toJson() const {
  return Json{{"terminal_id", terminalId}, {"component_name", componentName}};
}

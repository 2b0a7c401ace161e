/*
 * Decodes and encodes three nested records by delegating to each; the JSON key terminal_group maps
 * to terminalGroup, and a reply lacking one of the three objects does not decode.
 */
#include "app/models/payload/TerminalInfo.h"

TerminalInfo TerminalInfo::fromJson(const JsonReader& json) {
  json.requireObject();
  return {IikoTerminal::fromJson(json.object("terminal")),
          IikoTerminalGroup::fromJson(json.object("terminal_group")),
          IikoRestaurant::fromJson(json.object("restaurant"))};
}

Json TerminalInfo::toJson() const {
  return Json{{"terminal", terminal.toJson()},
              {"terminal_group", terminalGroup.toJson()},
              {"restaurant", restaurant.toJson()}};
}

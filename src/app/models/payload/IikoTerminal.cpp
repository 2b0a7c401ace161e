/*
 * Maps the terminal's id and name to and from flat JSON, both required.
 */
#include "app/models/payload/IikoTerminal.h"

IikoTerminal IikoTerminal::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.string("id"), json.string("name")};
}

Json IikoTerminal::toJson() const {
  return Json{{"id", id}, {"name", name}};
}

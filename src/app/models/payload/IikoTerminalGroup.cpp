/*
 * Maps the group's id and name to and from flat JSON, both required.
 */
#include "app/models/payload/IikoTerminalGroup.h"

IikoTerminalGroup IikoTerminalGroup::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.string("id"), json.string("name")};
}

Json IikoTerminalGroup::toJson() const {
  return Json{{"id", id}, {"name", name}};
}

#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// The terminal group of the paired iiko terminal.
struct IikoTerminalGroup {
  std::string id;
  std::string name;

  static IikoTerminalGroup fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const IikoTerminalGroup&) const = default;
};

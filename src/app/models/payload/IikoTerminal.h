#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// The iiko front terminal of a pairing.
struct IikoTerminal {
  std::string id;
  std::string name;

  static IikoTerminal fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const IikoTerminal&) const = default;
};

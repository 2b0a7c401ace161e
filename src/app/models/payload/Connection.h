#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// The POS plugin the display belongs to: where subscription tasks go and whose
// order contexts are accepted.
struct Connection {
  std::string terminalId;
  std::string componentName;

  static Connection fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const Connection&) const = default;
};

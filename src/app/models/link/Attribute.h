#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// One key/value fact about the display sent with the connect call.
struct Attribute {
  std::string key;
  std::string value;

  Json toJson() const;
  bool operator==(const Attribute&) const = default;
};

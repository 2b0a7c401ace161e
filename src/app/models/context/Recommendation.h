#pragma once

#include "support/libs/decimal/Decimal.h"
#include "support/libs/json/JsonReader.h"

#include <string>
#include <vector>

// A dish offered to the guest.
struct Recommendation {
  std::string name;
  std::vector<std::string> tags;
  std::string imageUrl;
  Decimal price;
  Decimal weight;  // portion size
  std::string weightType;  // unit of the weight as the terminal spells it

  static Recommendation fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const Recommendation&) const = default;
};

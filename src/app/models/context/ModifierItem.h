/*
 * A modifier of a product or of a whole order line; totals add its cost and ignore price and
 * quantity.
 */
#pragma once

#include "support/libs/decimal/Decimal.h"
#include "support/libs/json/JsonReader.h"

#include <string>

struct ModifierItem {
  std::string name;
  Decimal quantity;
  Decimal price;
  Decimal cost;

  static ModifierItem fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const ModifierItem&) const = default;
};

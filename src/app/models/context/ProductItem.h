#pragma once

#include "app/models/context/ModifierItem.h"

#include <vector>

struct ProductItem {
  std::string name;
  Decimal price;
  Decimal quantity;
  Decimal cost;  // the terminal's figure for the line, never recomputed
  std::vector<ModifierItem> modifiers;

  static ProductItem fromJson(const JsonReader& json);
  Json toJson() const;
  // cost plus the cost of the product's own modifiers.
  Decimal getTotalPrice() const;
  // Nothing worth a row of its own: no name, no modifiers, quantity 0 or 1, price 0.
  bool isEmpty() const;
  bool operator==(const ProductItem&) const = default;
};

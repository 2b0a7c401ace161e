#pragma once

#include "app/models/context/ProductItem.h"

#include <cstdint>
#include <optional>

// One line of the order: a product, optionally a second product of a compound line, and
// modifiers that belong to the line as a whole.
struct OrderItem {
  int64_t itemType = 0;
  ProductItem primary;
  std::optional<ProductItem> secondary;
  std::vector<ModifierItem> modifiers;

  static OrderItem fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const OrderItem&) const = default;
};

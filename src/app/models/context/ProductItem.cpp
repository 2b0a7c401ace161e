/*
 * Decodes one product of an order from JSON, encodes it back, and derives the line total and the
 * empty-row test from the decoded fields.
 */
#include "app/models/context/ProductItem.h"

#include "app/models/context/DecimalConverter.h"
#include "app/models/context/ModelLists.h"

ProductItem ProductItem::fromJson(const JsonReader& json) {
  json.requireObject();
  // Positional, in the struct's field order: price, quantity and cost share a type, so reordering
  // the fields would swap them without a compile error.
  return {json.optText("name").value_or(""), DecimalConverter::read(json, "price"),
          DecimalConverter::read(json, "quantity"), DecimalConverter::read(json, "cost"),
          model_lists::read<ModifierItem>(json, "modifiers")};
}

Json ProductItem::toJson() const {
  return Json{{"name", name},
              {"quantity", DecimalConverter::toJson(quantity)},
              {"price", DecimalConverter::toJson(price)},
              {"cost", DecimalConverter::toJson(cost)},
              {"modifiers", model_lists::write(modifiers)}};
}

Decimal ProductItem::getTotalPrice() const {
  Decimal total = cost;
  // Quantity is not multiplied in: cost 250 with modifiers costing 30 and 20 gives 300.
  for (const auto& modifier : modifiers) total += modifier.cost;
  return total;
}

bool ProductItem::isEmpty() const {
  return name.empty() && modifiers.empty() && (quantity.isZero() || quantity == Decimal(1)) && price.isZero();
}

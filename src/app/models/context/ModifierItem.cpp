/*
 * Reads and writes one modifier, its amounts as decimals.
 */
#include "app/models/context/ModifierItem.h"

#include "app/models/context/DecimalConverter.h"

ModifierItem ModifierItem::fromJson(const JsonReader& json) {
  json.requireObject();
  // Filled by position: quantity, price and cost share a type, so a swap would compile unnoticed.
  // Order's total adds cost alone.
  return {json.optText("name").value_or(""), DecimalConverter::read(json, "quantity"),
          DecimalConverter::read(json, "price"), DecimalConverter::read(json, "cost")};
}

Json ModifierItem::toJson() const {
  return Json{{"name", name},
              {"quantity", DecimalConverter::toJson(quantity)},
              {"price", DecimalConverter::toJson(price)},
              {"cost", DecimalConverter::toJson(cost)}};
}

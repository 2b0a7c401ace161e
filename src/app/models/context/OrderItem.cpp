/*
 * Converts one order line from and to JSON, leaving products and modifiers to their own types.
 */
#include "app/models/context/OrderItem.h"

#include "app/models/context/ModelLists.h"

OrderItem OrderItem::fromJson(const JsonReader& json) {
  json.requireObject();
  OrderItem item;
  item.itemType = json.optInteger("itemType").value_or(0);
  // A line without a primary keeps a default product, which toJson still writes; a missing
  // secondary stays absent both ways.
  if (auto primary = json.optObject("primary")) item.primary = ProductItem::fromJson(*primary);
  if (auto secondary = json.optObject("secondary")) item.secondary = ProductItem::fromJson(*secondary);
  item.modifiers = model_lists::read<ModifierItem>(json, "modifiers");
  return item;
}

Json OrderItem::toJson() const {
  Json json{{"itemType", itemType}, {"primary", primary.toJson()}};
  if (secondary) json["secondary"] = secondary->toJson();
  json["modifiers"] = model_lists::write(modifiers);
  return json;
}

/*
 * Reads and writes the order and works out what the guest pays. getTotalPrice() sums the lines,
 * pointsSpent() turns the loyalty figure into a decimal, and payable() subtracts that and the
 * discount before rounding.
 */
#include "app/models/context/Order.h"

#include "app/models/context/DecimalConverter.h"
#include "app/models/context/ModelLists.h"

Order Order::fromJson(const JsonReader& json) {
  json.requireObject();
  Order order;
  order.orderItems = model_lists::read<OrderItem>(json, "orderItems");
  order.id = json.optText("id").value_or("");
  order.number = json.optText("number");
  // Without a loyalty block the order keeps a default one.
  if (auto loyalty = json.optObject("loyalty")) order.loyalty = Loyalty::fromJson(*loyalty);
  if (auto client = json.optObject("client")) order.client = Client::fromJson(*client);
  order.discountAmount = DecimalConverter::read(json, "discountAmount");
  order.status = json.optText("status").value_or("");
  order.paymentQrData = json.optText("paymentQrData", Loyalty::maxQrChars);
  // The converter reads null as 0, so this check keeps "no change sent" apart from a change of 0.
  if (!json.at("changeAmount").isNull()) order.changeAmount = DecimalConverter::read(json, "changeAmount");
  return order;
}

Json Order::toJson() const {
  Json json{{"orderItems", model_lists::write(orderItems)}, {"id", id}};
  if (number) json["number"] = *number;
  json["loyalty"] = loyalty.toJson();
  if (client) json["client"] = client->toJson();
  json["discountAmount"] = DecimalConverter::toJson(discountAmount);
  json["status"] = status;
  if (paymentQrData) json["paymentQrData"] = *paymentQrData;
  if (changeAmount) json["changeAmount"] = DecimalConverter::toJson(*changeAmount);
  return json;
}

Decimal Order::getTotalPrice() const {
  Decimal total;
  for (const auto& item : orderItems) {
    total += item.primary.getTotalPrice();
    if (item.secondary) total += item.secondary->getTotalPrice();
    // The cost is added as sent, not computed from price and quantity: a primary of 300, a
    // secondary of 200 and modifiers costing 30 and 20 give 550.
    for (const auto& modifier : item.modifiers) total += modifier.cost;
  }
  return total;
}

Decimal Order::pointsSpent() const {
  // A value with no decimal form counts as 0.
  return Decimal::fromDouble(loyalty.orderPointsSpent).value_or(Decimal()).round(2);
}

Decimal Order::payable(RoundingRule rule) const {
  // Rounding comes last, on the whole difference: 550 less a discount of 50 and 12.5 points hands
  // 487.50 to the rule.
  return rounding_rule::applied(rule, getTotalPrice() - discountAmount - pointsSpent());
}

#pragma once

#include "app/models/context/Client.h"
#include "app/models/context/Loyalty.h"
#include "app/models/context/OrderItem.h"
#include "app/models/context/RoundingRule.h"

#include <optional>

struct Order {
  std::vector<OrderItem> orderItems;
  std::string id;
  std::optional<std::string> number;
  Loyalty loyalty;
  std::optional<Client> client;  // none: an anonymous guest
  Decimal discountAmount;
  std::string status;
  // Optional, sent by terminals that know them: the payload of a payment QR shown while the
  // guest pays, and the change to give back once paid. Absent: nothing changes on screen.
  std::optional<std::string> paymentQrData;
  std::optional<Decimal> changeAmount;

  static Order fromJson(const JsonReader& json);
  Json toJson() const;
  bool isPayed() const { return status == "Closed"; }
  // Sum of the lines: products with their modifiers, secondary products, line modifiers.
  Decimal getTotalPrice() const;
  // The points spent, to the cent, as the total subtracts them.
  Decimal pointsSpent() const;
  // What the guest pays: the sum less the discount and the points spent, rounded by the rule.
  Decimal payable(RoundingRule rule) const;
  bool operator==(const Order&) const = default;
};

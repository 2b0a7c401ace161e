#pragma once

#include "app/models/context/OrderItem.h"
#include "views/order/OrderLine.h"
#include "views/looks/OrderLook.h"

// Turns an order line into the rows the panel draws: the product with its quantity and
// price, the modifier block, and for a line of two products both of them in full.
class OrderLineBuilder {
 public:
  OrderLineBuilder(const OrderLook& look, bool upperCase);

  OrderLine build(const OrderItem& item, bool isFirst, bool isLast) const;

  // The product name without bracketed segments ("Пицца [30 см] Маргарита" ->
  // "Пицца Маргарита"), trimmed and upper-cased when the design asks for capitals.
  QString productName(const std::string& name) const;
  // True when the line holds a second product worth drawing.
  static bool isCompound(const OrderItem& item);

 private:
  void addProduct(OrderLine& line, const ProductItem& product, int indent, int top, bool withPrice) const;
  void addModifierBlock(OrderLine& line, const std::vector<ModifierItem>& modifiers, int indent) const;
  OrderRow modifierRow(const ModifierItem& modifier, int indent, int top) const;

  const OrderLook& look_;
  bool upperCase_;
  QString modifiersTitle_;
};

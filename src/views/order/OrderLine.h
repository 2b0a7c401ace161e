#pragma once

#include "views/order/OrderRow.h"

#include <QVariant>
#include <vector>

// One order line as drawn: its rows, where it sits in the list and the space under it
// (design heights; none under the last line).
struct OrderLine {
  std::vector<OrderRow> rows;
  bool isFirst = false;
  bool isLast = false;
  int bottom = 0;

  QVariantList rowsVariant() const;
  bool operator==(const OrderLine&) const = default;
};

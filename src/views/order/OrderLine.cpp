/*
 * Wraps the rows in QVariants, keeping their order, for use from QML.
 */
#include "views/order/OrderLine.h"

QVariantList OrderLine::rowsVariant() const {
  QVariantList list;
  list.reserve(qsizetype(rows.size()));
  for (const OrderRow& row : rows) list.append(QVariant::fromValue(row));
  return list;
}

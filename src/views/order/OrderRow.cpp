/*
 * Gives each row kind the word its QML property returns; product is also the fallback after the
 * switch.
 */
#include "views/order/OrderRow.h"

QString OrderRow::kindName(Kind kind) {
  switch (kind) {
    case Kind::heading:
      return QStringLiteral("heading");
    case Kind::modifier:
      return QStringLiteral("modifier");
    case Kind::divider:
      return QStringLiteral("divider");
    case Kind::product:
      break;
  }
  return QStringLiteral("product");
}

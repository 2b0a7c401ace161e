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

QVariantMap OrderRow::toVariant() const {
  return {{QStringLiteral("kind"), kindName(kind)},
          {QStringLiteral("indent"), indent},
          {QStringLiteral("top"), top},
          {QStringLiteral("name"), name},
          {QStringLiteral("quantity"), quantity},
          {QStringLiteral("amount"), amount},
          {QStringLiteral("currency"), currency},
          {QStringLiteral("hasPrice"), hasPrice()},
          {QStringLiteral("nameColor"), nameColor},
          {QStringLiteral("nameStyle"), nameStyle},
          {QStringLiteral("amountColor"), amountColor},
          {QStringLiteral("amountStyle"), amountStyle},
          {QStringLiteral("currencyColor"), currencyColor},
          {QStringLiteral("currencyStyle"), currencyStyle},
          {QStringLiteral("dividerColor"), dividerColor},
          {QStringLiteral("dividerThickness"), dividerThickness}};
}

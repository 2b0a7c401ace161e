#pragma once

#include <QColor>
#include <QString>
#include <QVariantMap>

// One row of an order line as the view draws it. Sizes are design units: indent in
// widths from the line's left edge, top in heights above the row.
struct OrderRow {
  enum class Kind { product, heading, modifier, divider };

  Kind kind = Kind::product;
  int indent = 0;
  int top = 0;
  QString name;
  QString quantity;  // empty: no quantity shown
  QString amount;    // empty: no price cell (name only)
  QString currency;  // drawn after the amount
  QColor nameColor;
  QString nameStyle;
  QColor amountColor;
  QString amountStyle;
  QColor currencyColor;  // also the quantity's colour
  QString currencyStyle;  // also the quantity's style
  QColor dividerColor;    // heading and divider rows
  double dividerThickness = 0;

  bool hasPrice() const { return !amount.isEmpty(); }
  QVariantMap toVariant() const;
  static QString kindName(Kind kind);
  bool operator==(const OrderRow&) const = default;
};

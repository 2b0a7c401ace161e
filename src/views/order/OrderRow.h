#pragma once

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// One row of an order line as the view draws it (in QML the value type orderRow). Sizes are
// design units: indent in widths from the line's left edge, top in heights above the row.
struct OrderRow {
  Q_GADGET
  QML_VALUE_TYPE(orderRow)
  Q_PROPERTY(QString kind READ kindText FINAL)
  Q_PROPERTY(int indent MEMBER indent FINAL)
  Q_PROPERTY(int top MEMBER top FINAL)
  Q_PROPERTY(QString name MEMBER name FINAL)
  Q_PROPERTY(QString quantity MEMBER quantity FINAL)
  Q_PROPERTY(QString amount MEMBER amount FINAL)
  Q_PROPERTY(QString currency MEMBER currency FINAL)
  Q_PROPERTY(bool hasPrice READ hasPrice FINAL)
  Q_PROPERTY(QColor nameColor MEMBER nameColor FINAL)
  Q_PROPERTY(QFont nameStyle MEMBER nameStyle FINAL)
  Q_PROPERTY(double nameLineHeight MEMBER nameLineHeight FINAL)
  Q_PROPERTY(QColor amountColor MEMBER amountColor FINAL)
  Q_PROPERTY(QFont amountStyle MEMBER amountStyle FINAL)
  Q_PROPERTY(QColor currencyColor MEMBER currencyColor FINAL)
  Q_PROPERTY(QFont currencyStyle MEMBER currencyStyle FINAL)
  Q_PROPERTY(QColor dividerColor MEMBER dividerColor FINAL)
  Q_PROPERTY(double dividerThickness MEMBER dividerThickness FINAL)

 public:
  enum class Kind { product, heading, modifier, divider };

  Kind kind = Kind::product;
  int indent = 0;
  int top = 0;
  QString name;
  QString quantity;  // empty: no quantity shown
  QString amount;    // empty: no price cell (name only)
  QString currency;  // drawn after the amount
  QColor nameColor;
  QFont nameStyle;
  double nameLineHeight = 0;  // pixels; 0 keeps the font's own
  QColor amountColor;
  QFont amountStyle;
  QColor currencyColor;  // also the quantity's colour
  QFont currencyStyle;   // also the quantity's style
  QColor dividerColor;   // heading and divider rows
  double dividerThickness = 0;

  bool hasPrice() const { return !amount.isEmpty(); }
  QString kindText() const { return kindName(kind); }
  static QString kindName(Kind kind);
  bool operator==(const OrderRow&) const = default;
};

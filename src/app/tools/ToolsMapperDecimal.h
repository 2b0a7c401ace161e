#pragma once

#include "app/models/context/RoundingRule.h"
#include "support/libs/decimal/Decimal.h"

#include <QString>

// Turns exact amounts and quantities into the texts the guest reads: digit groups of
// three separated by a no-break space, "." as the decimal point, ".00" dropped where asked.
// Every step works on the decimal digits; nothing goes through floating point.
class ToolsMapperDecimal {
 public:
  // The value's plain digits with at least two after the point: 12 -> "12.00",
  // 1.5 -> "1.50", 0.125 -> "0.125" (never rounded).
  QString twoAfterDot(const Decimal& value) const;
  // twoAfterDot with the integer digits grouped: 1234.5 -> "1 234.50".
  QString roundPrice_twoAfterDot(const Decimal& value) const;
  // roundPrice_twoAfterDot without a zero fraction: 100.00 -> "100", 1234.5 -> "1 234.50".
  QString roundPrice_optionalDot(const Decimal& value) const;
  // 2 when the value rounded to two places has a fraction, else 0.
  int decimalPlaces(const Decimal& value) const;
  // none: unchanged; down: floor to a whole number; up: ceiling to a whole number.
  Decimal roundByRule(const Decimal& value, RoundingRule rule) const;

  // Shared by both mappers: groups the integer digits of a plain decimal text.
  static QString groupThousands(const QString& plain, const QString& separator = QString(QChar(0x00A0)));
  // Drops a fraction of "0" or "00".
  static QString dropZeroFraction(const QString& grouped);
  // Pads a plain decimal text to at least two digits after the point.
  static QString padTwoAfterDot(const QString& plain);
};

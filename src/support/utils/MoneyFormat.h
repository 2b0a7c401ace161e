#pragma once

#include "support/libs/decimal/Decimal.h"

#include <QChar>
#include <QString>

// The texts of amounts and quantities the guest reads: digit groups of three apart by a
// no-break space, "." as the decimal point, the rouble sign after the figure. Every step
// works on the decimal digits; nothing goes through floating point.
namespace MoneyFormat {

inline constexpr QChar noBreakSpace{u'\u00A0'};
inline constexpr QChar groupSeparator = noBreakSpace;
inline constexpr QChar currencySign{u'\u20BD'};

// The sign as it follows a figure: " ₽", or with a no-break space where the two share a
// text that may wrap.
QString currencySuffix(QChar space = u' ');

// The value's plain digits with at least two after the point: 12 -> "12.00",
// 1.5 -> "1.50", 0.125 -> "0.125" (never rounded).
QString twoAfterDot(const Decimal& value);
// twoAfterDot with the integer digits grouped: 1234.5 -> "1 234.50".
QString roundPrice_twoAfterDot(const Decimal& value);
// roundPrice_twoAfterDot without a zero fraction: 100.00 -> "100", 1234.5 -> "1 234.50".
QString roundPrice_optionalDot(const Decimal& value);
// Rounded to `decimals` places (halves away from zero, clamped to 0..10), padded with zeros
// to exactly that many, the integer digits grouped: (1234.5, 2) -> "1 234.50".
QString fixedPlaces(const Decimal& value, int decimals, const QString& separator = QString(groupSeparator));
// 2 when the value rounded to two places has a fraction, else 0.
int decimalPlaces(const Decimal& value);
// A figure that arrives as a real number, read through its shortest decimal text (0.29 is
// the decimal 0.29) and cut toward zero at the cent. Not a finite number counts as 0.
Decimal centsTowardZero(double value);

}  // namespace MoneyFormat

/*
 * Formats a counter's value through Decimal; one that cannot be converted is shown as a default
 * Decimal.
 */
#include "views/order/CounterText.h"

QString CounterText::format(double value, int decimals, const QString& separator) const {
  return MoneyFormat::fixedPlaces(Decimal::fromDouble(value).value_or(Decimal()), decimals, separator);
}

#pragma once

#include "support/libs/decimal/Decimal.h"
#include "support/libs/json/JsonReader.h"

// Money and quantities in the order context: read from a JSON integer, a fractional
// number or a string; null or missing gives 0; written as a string of plain text.
class DecimalConverter {
 public:
  // Amounts beyond these are refused (a decode error naming the key).
  static constexpr int maxIntegerDigits = 38;
  static constexpr int maxFractionDigits = 38;

  static Decimal fromJson(const JsonReader& json);
  static Decimal read(const JsonReader& object, const char* key) { return fromJson(object.at(key)); }
  static Json toJson(const Decimal& value) { return value.toString(); }
};

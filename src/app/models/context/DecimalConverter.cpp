/*
 * Picks the conversion by the JSON value's type; a type or text with no conversion ends in the
 * failure at the bottom.
 */
#include "app/models/context/DecimalConverter.h"

#include <charconv>

Decimal DecimalConverter::fromJson(const JsonReader& json) {
  const Json& value = json.value();
  switch (value.type()) {
    case Json::value_t::null:
      return Decimal();
    case Json::value_t::number_integer:
      return Decimal(value.get<int64_t>());
    case Json::value_t::number_unsigned:
      // Goes through BigInt because an unsigned value may exceed 2^63 - 1, the most that int64_t
      // holds.
      return Decimal(Decimal::BigInt(value.get<uint64_t>()), 0);
    case Json::value_t::number_float:
      // JSON numbers are finite, so the shortest round-trip text always parses.
      if (auto decimal = Decimal::fromDouble(value.get<double>())) return *decimal;
      break;
    case Json::value_t::string:
      if (auto decimal = Decimal::tryParse(value.get_ref<const std::string&>())) return *decimal;
      break;
    default:
      break;
  }
  // Reached by strings that do not parse and by booleans, arrays and objects. No return follows,
  // so failValue must not come back.
  json.failValue("is not a number");
}

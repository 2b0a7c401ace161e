#include "app/models/context/DecimalConverter.h"

namespace {

// Digits before the point: the number of digits of the unscaled value less the scale.
int integerDigits(const Decimal& value) {
  const Decimal::BigInt magnitude = boost::multiprecision::abs(value.unscaled());
  const int digits = magnitude.is_zero() ? 0 : int(magnitude.str().size());
  return digits - value.scale();
}

// An amount of the order, whichever form it came in ("1e400" as a string and 1e400 as a
// number alike): beyond these no till counts and no screen shows it.
const Decimal& inRange(const JsonReader& json, const Decimal& value) {
  if (integerDigits(value) > DecimalConverter::maxIntegerDigits || value.scale() > DecimalConverter::maxFractionDigits)
    json.failValue("is out of range for an amount");
  return value;
}

}  // namespace

Decimal DecimalConverter::fromJson(const JsonReader& json) {
  const Json& value = json.value();
  if (const auto literal = JsonReader::numberText(value)) {
    if (auto decimal = Decimal::tryParse(*literal)) return inRange(json, *decimal);
    json.failValue("is out of range for an amount");
  }
  switch (value.type()) {
    case Json::value_t::null:
      return Decimal();
    case Json::value_t::number_integer:
      return Decimal(value.get<int64_t>());
    case Json::value_t::number_unsigned:
      return inRange(json, Decimal(Decimal::BigInt(value.get<uint64_t>()), 0));
    case Json::value_t::number_float:
      // JSON numbers are finite, so the shortest round-trip text always parses.
      if (auto decimal = Decimal::fromDouble(value.get<double>())) return inRange(json, *decimal);
      break;
    case Json::value_t::string:
      if (auto decimal = Decimal::tryParse(value.get_ref<const std::string&>())) return inRange(json, *decimal);
      break;
    default:
      break;
  }
  json.failValue("is not a number");
}

#pragma once

#include "support/libs/decimal/Decimal.h"
#include "support/libs/json/JsonReader.h"

#include <string>

// How the order total is rounded to whole roubles.
enum class RoundingRule { none, down, up };

namespace rounding_rule {

// "None", "Down", "Up" (exact case); null or missing gives down.
RoundingRule fromJson(const JsonReader& json);
const char* toText(RoundingRule rule);
inline Json toJson(RoundingRule rule) { return toText(rule); }
// none: unchanged; down: floor to a whole number; up: ceiling to a whole number.
Decimal applied(RoundingRule rule, const Decimal& value);

}  // namespace rounding_rule

#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// How the order total is rounded to whole roubles.
enum class RoundingRule { none, down, up };

namespace rounding_rule {

// "None", "Down", "Up" (exact case); null or missing gives down.
RoundingRule fromJson(const JsonReader& json);
const char* toText(RoundingRule rule);
inline Json toJson(RoundingRule rule) { return toText(rule); }

}  // namespace rounding_rule

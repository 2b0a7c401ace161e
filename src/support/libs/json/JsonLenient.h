#pragma once

#include "support/libs/json/JsonReader.h"

#include <optional>

// Lenient readings for configuration values written by hand.
namespace json_lenient {

// null -> none; a boolean -> itself; 1 / 0 -> true / false; "true", "1", "yes", "on" and
// "false", "0", "no", "off" in any letter case -> true / false; anything else -> none.
std::optional<bool> asBool(const Json& value);

}  // namespace json_lenient

/*
 * Reads a JSON value as an optional bool by trying boolean, number and string in turn.
 */
#include "support/libs/json/JsonLenient.h"

#include <algorithm>
#include <cctype>

namespace json_lenient {

std::optional<bool> asBool(const Json& value) {
  if (value.is_boolean()) return value.get<bool>();
  if (value.is_number()) {
    // Comparing as double lets 1.0 count like 1, while 2 gives none.
    const double number = value.get<double>();
    if (number == 1) return true;
    if (number == 0) return false;
    return std::nullopt;
  }
  if (value.is_string()) {
    std::string text = value.get<std::string>();
    // tolower takes an unsigned char because a negative value would be undefined behaviour.
    std::transform(text.begin(), text.end(), text.begin(), [](unsigned char c) { return char(std::tolower(c)); });
    if (text == "true" || text == "1" || text == "yes" || text == "on") return true;
    if (text == "false" || text == "0" || text == "no" || text == "off") return false;
  }
  return std::nullopt;
}

}  // namespace json_lenient

/*
 * Maps the rounding rule between its JSON text and the enum, and applies it to an amount.
 */
#include "app/models/context/RoundingRule.h"

namespace rounding_rule {

RoundingRule fromJson(const JsonReader& json) {
  if (json.isNull()) return RoundingRule::down;
  const std::string text = json.asString();
  if (text == "None") return RoundingRule::none;
  if (text == "Down") return RoundingRule::down;
  if (text == "Up") return RoundingRule::up;
  // Any other text, "down" in lower case included, is an error and does not fall back to the
  // default.
  json.failValue("is not one of \"None\", \"Down\", \"Up\"");
}

const char* toText(RoundingRule rule) {
  switch (rule) {
    case RoundingRule::none: return "None";
    case RoundingRule::up: return "Up";
    case RoundingRule::down: break;
  }
  return "Down";
}

// For 12.5, down gives 12, up gives 13 and none gives 12.5.
Decimal applied(RoundingRule rule, const Decimal& value) {
  switch (rule) {
    case RoundingRule::down: return value.floor();
    case RoundingRule::up: return value.ceil();
    case RoundingRule::none: break;
  }
  return value;
}

}  // namespace rounding_rule

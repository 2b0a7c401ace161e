/*
 * Decodes a recommended dish from JSON and encodes it back under the same keys.
 */
#include "app/models/context/Recommendation.h"

#include "app/models/context/DecimalConverter.h"
#include "app/models/context/ModelLists.h"

Recommendation Recommendation::fromJson(const JsonReader& json) {
  json.requireObject();
  // Positional, in the struct's field order: price and weight are both Decimal and adjacent, so
  // swapping those fields would still compile.
  return {json.optText("name").value_or(""),     model_lists::readTexts(json, "tags"),
          json.optString("imageUrl").value_or(""), DecimalConverter::read(json, "price"),
          DecimalConverter::read(json, "weight"),  json.optText("weightType").value_or("")};
}

Json Recommendation::toJson() const {
  return Json{{"name", name},
              {"tags", tags},
              {"imageUrl", imageUrl},
              {"price", DecimalConverter::toJson(price)},
              {"weight", DecimalConverter::toJson(weight)},
              {"weightType", weightType}};
}

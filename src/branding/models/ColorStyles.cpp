/*
 * Decodes and encodes the colours with one generated statement per row of GD_COLOR_STYLES.
 */
#include "branding/models/ColorStyles.h"

#include "branding/models/DesignValues.h"

ColorStyles ColorStyles::fromJson(const JsonReader& value) {
  value.requireObject();
  ColorStyles styles;
#define GD_DECODE(key, field) styles.field = DesignValues::asColor(value.at(key));
  GD_COLOR_STYLES(GD_DECODE)
#undef GD_DECODE
  return styles;
}

Json ColorStyles::toJson() const {
  Json json = Json::object();
// An unset colour is left out, so the output lists only what the design sets.
#define GD_ENCODE(key, field) \
  if (field) json[key] = DesignValues::colorToJson(*field);
  GD_COLOR_STYLES(GD_ENCODE)
#undef GD_ENCODE
  return json;
}

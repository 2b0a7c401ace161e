/*
 * Reads and writes the general text styles under fixed keys, leaving the form of a single style to
 * TextStyleConverter. A new style needs a line in both directions, or it is lost on a round trip.
 */
#include "branding/models/FontStyles.h"

#include "branding/models/TextStyleConverter.h"

FontStyles FontStyles::fromJson(const JsonReader& value) {
  value.requireObject();
  FontStyles styles;
  styles.small = TextStyleConverter::fromJsonNullable(value.at("small"));
  styles.small2 = TextStyleConverter::fromJsonNullable(value.at("small_2"));
  styles.medium = TextStyleConverter::fromJsonNullable(value.at("medium"));
  styles.basic = TextStyleConverter::fromJsonNullable(value.at("basic"));
  styles.big = TextStyleConverter::fromJsonNullable(value.at("big"));
  styles.name = TextStyleConverter::fromJsonNullable(value.at("name"));
  styles.title = TextStyleConverter::fromJsonNullable(value.at("title"));
  return styles;
}

Json FontStyles::toJson() const {
  Json json = Json::object();
  // An unset style gets no key at all, so it is not mistaken for an override.
  auto put = [&json](const char* key, const std::optional<TextStyle>& style) {
    if (style) json[key] = TextStyleConverter::toJson(*style);
  };
  put("small", small);
  put("small_2", small2);
  put("medium", medium);
  put("name", name);
  put("basic", basic);
  put("big", big);
  put("title", title);
  return json;
}

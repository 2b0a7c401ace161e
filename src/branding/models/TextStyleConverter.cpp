/*
 * Translates text styles, and the per-language sets of them, between JSON and TextStyle. The main
 * work is letter spacing, which JSON holds as a percentage of the size and TextStyle holds in
 * pixels, so both directions need the size. The language functions call the single-style ones for
 * each entry and keep languages as a list of pairs.
 */
#include "branding/models/TextStyleConverter.h"

#include "branding/models/DesignValues.h"

// The directory is cut before the dot is searched, so dots in directory names do no harm. The cut
// is at the first dot of the file name: "a.b/Font.v2.ttf" gives "Font".
QString TextStyleConverter::bareFamily(const QString& family) {
  QString bare = family;
  const qsizetype slash = bare.lastIndexOf(u'/');
  if (slash >= 0) bare = bare.mid(slash + 1);
  const qsizetype dot = bare.indexOf(u'.');
  if (dot >= 0) bare = bare.left(dot);
  return bare;
}

TextStyle TextStyleConverter::fromJson(const JsonReader& value) {
  value.requireObject();
  TextStyle style;
  style.fontFamily = bareFamily(QString::fromStdString(value.string("font_family")));
  style.fontSize = DesignValues::asDoubleNullable(value.at("size").value());
  const auto spacing = DesignValues::asDoubleNullable(value.at("letter_spacing").value());
  // A size of 20 with a spacing of 5 percent gives 1 pixel. Without a size the percentage has no
  // base, so the spacing stays unset.
  if (style.fontSize && spacing) style.letterSpacing = *style.fontSize * *spacing / 100;
  style.height = DesignValues::asDoubleNullable(value.at("height").value());
  style.weight = DesignValues::asDoubleNullable(value.at("weight").value());
  style.width = DesignValues::asDoubleNullable(value.at("width").value());
  return style;
}

std::optional<TextStyle> TextStyleConverter::fromJsonNullable(const JsonReader& value) {
  if (value.isNull()) return std::nullopt;
  return fromJson(value);
}

Json TextStyleConverter::toJson(const TextStyle& style) {
  auto orNull = [](const std::optional<double>& v) { return v ? Json(*v) : Json(nullptr); };
  Json json = Json::object();
  json["size"] = orNull(style.fontSize);
  json["height"] = orNull(style.height);
  json["font_family"] = style.fontFamily.toStdString();
  // Reverses the conversion in fromJson(): 1 pixel at size 20 is written as 5. Spacing without a
  // size is written as null.
  json["letter_spacing"] = (style.fontSize && style.letterSpacing) ? Json(*style.letterSpacing / *style.fontSize * 100) : Json(nullptr);
  // Unset weight and width leave their keys out, while unset size and height are written as null.
  if (style.weight) json["weight"] = *style.weight;
  if (style.width) json["width"] = *style.width;
  return json;
}

LanguageStyles TextStyleConverter::languagesFromJson(const JsonReader& value) {
  value.requireObject();
  LanguageStyles languages;
  for (auto it = value.value().begin(); it != value.value().end(); ++it) {
    const JsonReader language = value.at(it.key().c_str());
    language.requireObject();
    StyleOverrides overrides;
    // A null style is no override, so it is skipped here and will not reappear in
    // languagesToJson().
    for (auto style = language.value().begin(); style != language.value().end(); ++style)
      if (!style.value().is_null()) overrides.emplace_back(style.key(), fromJson(language.at(style.key().c_str())));
    // A language whose styles are all null is still kept, with an empty list.
    languages.emplace_back(it.key(), std::move(overrides));
  }
  return languages;
}

Json TextStyleConverter::languagesToJson(const LanguageStyles& languages) {
  Json json = Json::object();
  for (const auto& [code, overrides] : languages) {
    Json styles = Json::object();
    for (const auto& [key, style] : overrides) styles[key] = toJson(style);
    json[code] = std::move(styles);
  }
  return json;
}

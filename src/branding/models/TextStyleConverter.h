#pragma once

#include "support/libs/json/JsonReader.h"
#include "branding/models/TextStyle.h"

#include <string>
#include <utility>
#include <vector>

// Text-style overrides by style key, and those by language code ("languages" of a preset).
using StyleOverrides = std::vector<std::pair<std::string, TextStyle>>;
using LanguageStyles = std::vector<std::pair<std::string, StyleOverrides>>;

// JSON form of a text style: "font_family" (required; a path is reduced to the bare
// family), "size", "letter_spacing" (percent of the size), "height", "weight", "width".
class TextStyleConverter {
 public:
  static TextStyle fromJson(const JsonReader& value);
  static std::optional<TextStyle> fromJsonNullable(const JsonReader& value);
  static Json toJson(const TextStyle& style);

  // fonts/Inter-Bold.ttf -> Inter-Bold
  static QString bareFamily(const QString& family);

  static LanguageStyles languagesFromJson(const JsonReader& value);
  static Json languagesToJson(const LanguageStyles& languages);
};

/*
 * Moves preset records between JSON, the optional form and the complete form by looping over lists
 * of member pointers. Loading runs from decode to fromOptional, saving from toOptional to encode.
 * The languages member is in neither list, so the conversions copy it by name. A field added to a
 * record but not to its list would be skipped by these loops.
 */
#pragma once

// Shared implementation of the three preset records: an options record (every field
// optional) and a complete record (every field filled), described by a table of their
// text-style and colour fields.

#include "branding/models/ColorStyles.h"
#include "branding/models/DesignValues.h"
#include "branding/models/FontStyles.h"
#include "branding/models/TextStyleConverter.h"

#include <vector>

template <class Options, class Complete>
struct PresetSchema {
  struct StyleField {
    const char* key;
    std::optional<TextStyle> Options::*option;
    TextStyle Complete::*value;
  };
  // light and dark are written as 0xRRGGBB; theme passes them to QColor::fromRgb, which ignores
  // the alpha byte and gives an opaque colour.
  struct ColorField {
    const char* key;
    std::optional<QColor> Options::*option;
    QColor Complete::*value;
    QRgb light;
    QRgb dark;
  };

  std::vector<StyleField> styles;
  std::vector<ColorField> colors;
  // Basic and classic complete records always carry a (possibly empty) "languages" map.
  bool completeHasLanguages;

  Options decode(const JsonReader& value) const {
    value.requireObject();
    Options options;
    for (const auto& field : styles) options.*field.option = TextStyleConverter::fromJsonNullable(value.at(field.key));
    for (const auto& field : colors) options.*field.option = DesignValues::asColor(value.at(field.key));
    const JsonReader languages = value.at("languages");
    // A null leaves the optional unset, while an empty object sets it to an empty list; encode
    // keeps the two apart by testing the optional, not its content.
    if (!languages.isNull()) options.languages = TextStyleConverter::languagesFromJson(languages);
    return options;
  }

  Json encode(const Options& options) const {
    Json json = Json::object();
    for (const auto& field : styles)
      if (const auto& style = options.*field.option) json[field.key] = TextStyleConverter::toJson(*style);
    for (const auto& field : colors)
      if (const auto& color = options.*field.option) json[field.key] = DesignValues::colorToJson(*color);
    if (options.languages) json["languages"] = TextStyleConverter::languagesToJson(*options.languages);
    return json;
  }

  Complete fromOptional(const Options& options, const Complete& defaults) const {
    Complete complete = defaults;
    // value_or takes a style whole and merges nothing inside it: an option that sets only size 24
    // replaces a default of weight 600, and the result has no weight.
    for (const auto& field : styles) complete.*field.value = (options.*field.option).value_or(defaults.*field.value);
    for (const auto& field : colors) complete.*field.value = (options.*field.option).value_or(defaults.*field.value);
    // Languages come from the options alone, which also clears those copied from defaults.
    complete.languages = options.languages;
    if (completeHasLanguages && !complete.languages) complete.languages = LanguageStyles{};
    return complete;
  }

  Options toOptional(const Complete& complete) const {
    Options options;
    // The complete record does not know which values came from defaults, so every listed option is
    // set and encode then writes all listed keys.
    for (const auto& field : styles) options.*field.option = complete.*field.value;
    for (const auto& field : colors) options.*field.option = complete.*field.value;
    options.languages = complete.languages;
    return options;
  }

  // The Light or Dark column of the preset's table, as options.
  Options theme(bool dark) const {
    Options options;
    const Complete defaults;
    // Styles do not depend on the theme. For colours, basic_1 of the classic table gives 0x080808
    // when light and 0xF8F8F8 when dark; languages stays unset.
    for (const auto& field : styles) options.*field.option = defaults.*field.value;
    for (const auto& field : colors) options.*field.option = QColor::fromRgb(dark ? field.dark : field.light);
    return options;
  }

};

// Needs the names Options and Complete in scope where it expands. The font columns are dropped
// here, because the initialisers of Complete already hold them.
#define GD_PRESET_STYLE_ENTRY(key, field, family, size, spacing, height, weight, width) \
  {key, &Options::field, &Complete::field},
#define GD_PRESET_COLOR_ENTRY(key, field, byDefault, light, dark) \
  {key, &Options::field, &Complete::field, light, dark},

// The members every preset pair (options and complete record) forwards to its schema; a
// preset's source defines Options, Complete and schema() and then expands this once.
#define GD_PRESET_MEMBERS_FROM_SCHEMA                                                                  \
  Options Options::fromJson(const JsonReader& value) { return schema().decode(value); }               \
  Json Options::toJson() const { return schema().encode(*this); }                                     \
  Options Options::lightTheme() { return schema().theme(false); }                                     \
  Options Options::darkTheme() { return schema().theme(true); }                                       \
  Complete Complete::fromOptional(const Options& options, const Complete& defaults) {                 \
    return schema().fromOptional(options, defaults);                                                  \
  }                                                                                                   \
  Complete Complete::fromOptional(const Options& options) { return fromOptional(options, Complete{}); } \
  Options Complete::toOptional() const { return schema().toOptional(*this); }

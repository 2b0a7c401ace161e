#pragma once

#include "support/libs/json/JsonReader.h"
#include "branding/models/TextStyle.h"

#include <optional>

// The general text styles of a design, laid over the active preset's styles.
struct FontStyles {
  std::optional<TextStyle> small;
  std::optional<TextStyle> small2;
  std::optional<TextStyle> medium;
  std::optional<TextStyle> basic;
  std::optional<TextStyle> big;
  std::optional<TextStyle> name;
  std::optional<TextStyle> title;

  static FontStyles fromJson(const JsonReader& value);
  Json toJson() const;
};

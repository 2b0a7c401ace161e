#pragma once

#include "support/libs/json/JsonReader.h"
#include "branding/models/ColorStyles.h"
#include "branding/models/FontStyles.h"
#include "branding/models/PresetFieldMacros.h"
#include "branding/models/TextStyleConverter.h"

#include <QColor>
#include <optional>

// The modern preset ("design_config_modern"): key, field, and for text styles family, size,
// letter spacing (px), line height, "wght", "wdth"; for colours the constructor default,
// the Light and the Dark theme value.
#define GD_MODERN_STYLES(X) \
  X("small", styleSmall12, "Pragmatica", 12, 0.48, 1.25, 550, 90) \
  X("small_2", styleSmall14, "Pragmatica", 14, 0.56, 1.0714285714285714, 650, 80) \
  X("medium", styleMedium20, "Pragmatica", 20, 0.8, 1.0, 650, 80) \
  X("name", styleName42, "Pragmatica", 42, kStyleUnset, 0.9523809523809523, 800, 60) \
  X("basic", styleBasic60, "Pragmatica", 60, kStyleUnset, 0.8333333333333334, 800, 60) \
  X("big", styleBig100, "Pragmatica", 100, -1.0, 0.8, 760, 55)

#define GD_MODERN_COLORS(X) \
  X("basic_1", colorBasicF0F0F0, 0xF0F0F0, 0xF0F0F0, 0x202020) \
  X("basic_2", colorBasicD0D0D0, 0xD0D0D0, 0xD0D0D0, 0xD0D0D0) \
  X("basic_3", colorBasic202020, 0x202020, 0x202020, 0xF0F0F0) \
  X("plain_1", colorPlain000000, 0x000000, 0x000000, 0xFFFFFF) \
  X("general", colorGeneralFF6060, 0xFF6060, 0xFF6060, 0x490606) \
  X("secondary", colorSecondaryFFDC60, 0xFFDC60, 0xFFDC60, 0xA8431F) \
  X("tertiary", colorTertiaryFFEEB1, 0xFFEEB1, 0xFFEEB1, 0xFFEEB1) \
  X("dark_1", colorDark583030, 0x583030, 0x401C1C, 0xA34522) \
  X("green", colorGreen00740C, 0x00740C, 0x00740C, 0x00740C) \
  X("error", colorError7F0000, 0x7F0000, 0x7F0000, 0xFF4343) \
  X("success", colorSuccess027F00, 0x027F00, 0x027F00, 0x037F00) \
  X("process", colorProcess, 0x5F4E11, 0xD8B845, 0xAB900A) \
  X("hint", colorHint, 0xFFF1DC, 0xFFF1DC, 0x981F1F)

// Options of the modern preset: every field optional, encoded only when set.
struct DesignConfigModernOptional {
  GD_MODERN_STYLES(GD_PRESET_OPTION_STYLE)
  GD_MODERN_COLORS(GD_PRESET_OPTION_COLOR)
  // Text-style overrides by language code, then by style key.
  std::optional<LanguageStyles> languages;

  static DesignConfigModernOptional fromJson(const JsonReader& value);
  Json toJson() const;
  // The Light / Dark column of the preset table.
  static DesignConfigModernOptional lightTheme();
  static DesignConfigModernOptional darkTheme();
};

#pragma once

#include "support/libs/json/JsonReader.h"
#include "branding/models/ColorStyles.h"
#include "branding/models/FontStyles.h"
#include "branding/models/PresetFieldMacros.h"
#include "branding/models/TextStyleConverter.h"

#include <QColor>
#include <optional>

// The basic preset ("design_config_basic"): key, field, and for text styles family, size,
// letter spacing (px), line height, "wght", "wdth"; for colours the constructor default,
// the Light and the Dark theme value.
#define GD_BASIC_STYLES(X) \
  X("small", styleSmall12, "Pragmatica", 12, 0.48, 1.25, 450, 90) \
  X("small_2", styleSmall14, "Pragmatica", 14, 0.24, 1.2142857142857142, 600, 80) \
  X("g_small_2", styleGSmall2, "Pragmatica", 16, 0.32, 1.125, 600, 80) \
  X("medium", styleMedium20, "Pragmatica", 20, 0.4, 1.0, 600, 80) \
  X("basic", styleBasic60, "Pragmatica", 60, -0.6, 0.8333333333333334, 700, 50) \
  X("big", styleBig100, "Pragmatica", 100, -2.0, 0.8, 700, 50) \
  X("name", styleName40, "Pragmatica", 40, -0.4, 0.875, 700, 50)

#define GD_BASIC_COLORS(X) \
  X("plain_1", colorPlainFFFFFF, 0xFFFFFF, 0xFEFEFE, 0x000000) \
  X("plain_2", colorPlain000000, 0x000000, 0x000000, 0xFFFFFF) \
  X("basic_1", colorBasicF8F8F8, 0xF8F8F8, 0xF8F8F8, 0x202020) \
  X("basic_2", colorBasicD8D8D8, 0xD8D8D8, 0xD8D8D8, 0x8A8A8A) \
  X("basic_3", color101010, 0x101010, 0x101010, 0xF8F8F8) \
  X("dark_1", colorDark606060, 0x606060, 0x606060, 0x8A8A8A) \
  X("superdark", colorSuperDark383838, 0x383838, 0x383838, 0x383838) \
  X("light", colorLight202020, 0x202020, 0x202020, 0xD8D8D8) \
  X("general", colorGeneralFF1E1E, 0xFF1E1E, 0xFF1E1E, 0xD42A2A) \
  X("general_v2", colorGeneral008D42, 0x008D42, 0x008D42, 0x008D42) \
  X("secondary", colorSecondaryFEC001, 0xFEC001, 0xFEC001, 0xD4A000) \
  X("secondary_v2", colorSecondaryFE9901, 0xFE9901, 0xFE9901, 0xFE9901) \
  X("green", colorGreen43AF00, 0x43AF00, 0x43AF00, 0x43AF00) \
  X("error", colorErrorFF1E1E, 0xFF1E1E, 0xFF1E1E, 0xFF1E1E) \
  X("success", colorSuccess42AF00, 0x42AF00, 0x42AF00, 0x43AF00) \
  X("hint", colorHint, 0xFFF1DC, 0xFFF1DC, 0x505050) \
  X("process", colorProcess, 0xFEC001, 0xFEC001, 0xFEC001)

// Options of the basic preset: every field optional, encoded only when set.
struct DesignConfigBasicOptional {
  GD_BASIC_STYLES(GD_PRESET_OPTION_STYLE)
  GD_BASIC_COLORS(GD_PRESET_OPTION_COLOR)
  // Text-style overrides by language code, then by style key.
  std::optional<LanguageStyles> languages;

  static DesignConfigBasicOptional fromJson(const JsonReader& value);
  Json toJson() const;
  // The Light / Dark column of the preset table.
  static DesignConfigBasicOptional lightTheme();
  static DesignConfigBasicOptional darkTheme();
};

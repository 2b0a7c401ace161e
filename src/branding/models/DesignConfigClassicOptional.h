#pragma once

#include "support/libs/json/JsonReader.h"
#include "branding/models/ColorStyles.h"
#include "branding/models/FontStyles.h"
#include "branding/models/PresetFieldMacros.h"
#include "branding/models/TextStyleConverter.h"

#include <QColor>
#include <optional>

// The classic preset ("design_config_classic"): key, field, and for text styles family, size,
// letter spacing (px), line height, "wght", "wdth"; for colours the constructor default,
// the Light and the Dark theme value.
#define GD_CLASSIC_STYLES(X) \
  X("small", styleSmall12, "Pragmatica", 12, 0.48, 1.25, 550, 90) \
  X("small_2", styleSmall14, "Pragmatica", 14, 0.42, 1.0714285714285714, 500, 90) \
  X("medium", styleMedium20, "Pragmatica", 20, 0.4, 1.0, 600, 80) \
  X("name", styleName50, "Helsa Display", 50, -1.0, 1.0, kStyleUnset, kStyleUnset) \
  X("basic", styleBasic60, "Pragmatica", 50, -0.5, 1.0, 378, 65) \
  X("big", styleBig110, "Helsa Display", 110, -2.2, 0.8181818181818182, kStyleUnset, kStyleUnset) \
  X("title", styleTitle70, "Helsa Display", 70, -1.4, 0.8571428571428571, 400, 60)

#define GD_CLASSIC_COLORS(X) \
  X("basic_1", colorBasicF8F8F8, 0xF8F8F8, 0x080808, 0xF8F8F8) \
  X("basic_2", colorBasicD8D8D8, 0xD8D8D8, 0x303030, 0xD8D8D8) \
  X("basic_3", colorBasic080808, 0x080808, 0xF8F8F8, 0x080808) \
  X("dark_1", colorDark808080, 0x808080, 0x6B6B6B, 0x808080) \
  X("dark_2", colorDark686868, 0x686868, 0x686868, 0x686868) \
  X("superdark", colorSuperDark303030, 0x303030, 0xD8D8D8, 0x303030) \
  X("plain_1", colorPlain000000, 0x000000, 0xFFFFFF, 0x000000) \
  X("general", colorGeneralD1B155, 0xD1B155, 0x806825, 0xD1B155) \
  X("secondary", colorSecondary625225, 0x625225, 0x625225, 0x625225) \
  X("tertiary", colorTertiaryF4B500, 0xF4B500, 0xF4B500, 0xF4B500) \
  X("hint", colorHintFFF1DC, 0xFFF1DC, 0xFCFCFC, 0xFFF1DC) \
  X("error", colorErrorD15555, 0xD15555, 0xD15555, 0xD15555) \
  X("success", colorSuccess51CF5E, 0x51CF5E, 0x51CF5E, 0x51CF5E) \
  X("process", colorProcess, 0xFFDC60, 0xCD9800, 0xFFDC60)

// Options of the classic preset: every field optional, encoded only when set.
struct DesignConfigClassicOptional {
  GD_CLASSIC_STYLES(GD_PRESET_OPTION_STYLE)
  GD_CLASSIC_COLORS(GD_PRESET_OPTION_COLOR)
  // Text-style overrides by language code, then by style key.
  std::optional<LanguageStyles> languages;

  static DesignConfigClassicOptional fromJson(const JsonReader& value);
  Json toJson() const;
  // The Light / Dark column of the preset table.
  static DesignConfigClassicOptional lightTheme();
  static DesignConfigClassicOptional darkTheme();
};

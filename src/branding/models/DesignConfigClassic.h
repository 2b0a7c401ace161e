#pragma once

#include "branding/models/DesignConfigClassicOptional.h"

// The complete classic preset: every field filled, by default with the built-in values.
struct DesignConfigClassic {
  GD_CLASSIC_STYLES(GD_PRESET_COMPLETE_STYLE)
  GD_CLASSIC_COLORS(GD_PRESET_COMPLETE_COLOR)
  std::optional<LanguageStyles> languages = LanguageStyles{};

  // Each field takes the option when set, else the field of defaults.
  static DesignConfigClassic fromOptional(const DesignConfigClassicOptional& options, const DesignConfigClassic& defaults);
  static DesignConfigClassic fromOptional(const DesignConfigClassicOptional& options);
  DesignConfigClassicOptional toOptional() const;
  Json toJson() const { return toOptional().toJson(); }
};

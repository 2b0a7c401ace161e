#pragma once

#include "branding/models/DesignConfigModernOptional.h"

// The complete modern preset: every field filled, by default with the built-in values.
struct DesignConfigModern {
  GD_MODERN_STYLES(GD_PRESET_COMPLETE_STYLE)
  GD_MODERN_COLORS(GD_PRESET_COMPLETE_COLOR)
  std::optional<LanguageStyles> languages;

  // Each field takes the option when set, else the field of defaults.
  static DesignConfigModern fromOptional(const DesignConfigModernOptional& options, const DesignConfigModern& defaults);
  static DesignConfigModern fromOptional(const DesignConfigModernOptional& options);
  DesignConfigModernOptional toOptional() const;
  Json toJson() const { return toOptional().toJson(); }
};

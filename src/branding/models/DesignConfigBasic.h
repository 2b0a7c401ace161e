#pragma once

#include "branding/models/DesignConfigBasicOptional.h"

// The complete basic preset: every field filled, by default with the built-in values.
struct DesignConfigBasic {
  GD_BASIC_STYLES(GD_PRESET_COMPLETE_STYLE)
  GD_BASIC_COLORS(GD_PRESET_COMPLETE_COLOR)
  std::optional<LanguageStyles> languages = LanguageStyles{};

  // Each field takes the option when set, else the field of defaults.
  static DesignConfigBasic fromOptional(const DesignConfigBasicOptional& options, const DesignConfigBasic& defaults);
  static DesignConfigBasic fromOptional(const DesignConfigBasicOptional& options);
  DesignConfigBasicOptional toOptional() const;
  Json toJson() const { return toOptional().toJson(); }
};

#pragma once

#include "branding/models/DesignConfig.h"

#include <optional>

// Merges the design layers (debug overrides, brand, localisation, the build
// configuration's general section, the built-in default) into the effective design and
// keeps it for the views.
class ServiceZelborDesign {
 public:

  // Rebuilds the effective design from the current build configuration. A design that does
  // not decode throws (JsonDecodeError) and leaves the effective design unchanged.
  void onBuildConfigUpdate();
  DesignConfig createDesignConfig(const std::optional<DesignConfig>& brandLayer) const;
  // The configuration with its three preset entries completed from the theme defaults.
  static DesignConfig applyColorTheme(const DesignConfig& config);

  // Debug overrides: "basic"/"classic"/"modern" or nothing (the configured preset), and
  // "light"/"dark" or nothing. Both rebuild and post EventDesignUpdate.
  void setDesignConfigType(std::optional<QString> preset);
  void setDesignConfigColor(std::optional<QString> theme);
  const std::optional<QString>& presetOverride() const { return presetOverride_; }
  const std::optional<QString>& themeOverride() const { return themeOverride_; }

  const DesignConfig& designConfig() const { return designConfig_; }

  // The display's font scale, applied by textSwitch (1 until the display scale sets it).
  static double fontScale();
  static void setFontScale(double scale);

 private:
  Json overridesLayer() const;
  static Json mergeLayers(const std::vector<Json>& layers);
  static void applyLanguageOverrides(Json& merged);
  static DesignConfig overlayGeneralStyles(DesignConfig config);

  DesignConfig designConfig_ = DesignConfig::defaultDesignConfig();
  // The JSON text of the last design createDesignConfig built, for the log.
  mutable QString lastResultText_;
  std::optional<QString> presetOverride_;
  std::optional<QString> themeOverride_;
};

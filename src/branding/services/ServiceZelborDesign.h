#pragma once

#include "branding/models/DesignConfig.h"

#include <optional>

// Merges the design layers (debug overrides, brand, localisation, the build
// configuration's general section, the built-in default) into the effective design and
// keeps it for the views.
class ServiceZelborDesign {
 public:
  ServiceZelborDesign();

  // Rebuilds the effective design from the current build configuration. A design that does
  // not decode throws (JsonDecodeError) and leaves the effective design unchanged.
  void onBuildConfigUpdate();
  DesignConfig createDesignConfig(const std::optional<DesignConfig>& brandLayer) const;

  // Debug overrides: "basic"/"classic"/"modern" or nothing (the configured preset), and
  // "light"/"dark" or nothing. Both rebuild and post EventDesignUpdate.
  void setDesignConfigType(std::optional<QString> preset);
  void setDesignConfigColor(std::optional<QString> theme);
  const std::optional<QString>& presetOverride() const { return presetOverride_; }
  const std::optional<QString>& themeOverride() const { return themeOverride_; }

  // The effective design; its three presets are complete.
  const DesignConfig& designConfig() const { return designConfig_; }
  // The presets' complete records, made once per rebuild.
  const DesignConfigBasic& basicRecord() const { return basic_; }
  const DesignConfigClassic& classicRecord() const { return classic_; }
  const DesignConfigModern& modernRecord() const { return modern_; }

  // The display's font scale, applied by textSwitch (1 until the display scale sets it).
  static double fontScale();
  static void setFontScale(double scale);

 private:
  Json overridesLayer() const;
  static Json mergeLayers(const std::vector<Json>& layers);
  static void applyLanguageOverrides(Json& merged);
  // Each preset's object completed from its colour theme's defaults.
  static void applyColorTheme(Json& merged);
  // The general font and colour styles over the active preset's object.
  static void overlayGeneralStyles(Json& merged);
  // The three presets' options filled in whole (absent fields from the built-in records).
  static DesignConfig completePresets(DesignConfig design);
  // Keeps a design whose presets are complete, and their records.
  void keep(DesignConfig design);

  DesignConfig designConfig_;
  DesignConfigBasic basic_;
  DesignConfigClassic classic_;
  DesignConfigModern modern_;
  // The JSON text of the last design createDesignConfig built, for the log.
  mutable QString lastResultText_;
  std::optional<QString> presetOverride_;
  std::optional<QString> themeOverride_;
};

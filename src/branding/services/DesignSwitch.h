#pragma once

// The preset switch over the effective design: views pick their colours, text styles and
// sizes through these.

#include "support/app/Registry.h"
#include "branding/services/ServiceZelborDesign.h"

#include <stdexcept>

namespace DesignSwitch {

// The complete record of a preset; options that are absent are a programming error.
template <class Complete, class Options>
Complete completeRecord(const std::optional<Options>& options, const char* key) {
  if (!options) throw std::logic_error(std::string("design has no options for ") + key);
  return Complete::fromOptional(*options);
}

inline const DesignConfig& effectiveDesign() {
  return di<ServiceZelborDesign>().designConfig();
}

}  // namespace DesignSwitch

// Runs exactly one branch with the active preset's complete record: classic, modern, or
// basic for every other preset (including none).
template <class Basic, class Classic, class Modern>
auto configSwitch(Basic basic, Classic classic, Modern modern) -> decltype(basic(std::declval<const DesignConfigBasic&>())) {
  const DesignConfig& design = DesignSwitch::effectiveDesign();
  if (design.isClassic())
    return classic(DesignSwitch::completeRecord<DesignConfigClassic>(design.designConfigClassic, "design_config_classic"));
  if (design.isModern())
    return modern(DesignSwitch::completeRecord<DesignConfigModern>(design.designConfigModern, "design_config_modern"));
  return basic(DesignSwitch::completeRecord<DesignConfigBasic>(design.designConfigBasic, "design_config_basic"));
}

// configSwitch for a text style, scaled by the display's font scale.
template <class Basic, class Classic, class Modern>
TextStyle textSwitch(Basic basic, Classic classic, Modern modern) {
  const TextStyle style = configSwitch(basic, classic, modern);
  return style.scaled(ServiceZelborDesign::fontScale());
}

bool isBasic();
bool isModern();
ColorTheme getColorTheme();
bool isDark();
double dividerSize();
// "assets/<preset>/image_promo.png" of the active preset.
QString designedAsset();

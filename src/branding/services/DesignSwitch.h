#pragma once

// The preset switch over the effective design: views pick their colours, text styles and
// sizes through these.

#include "support/app/Registry.h"
#include "branding/services/ServiceZelborDesign.h"

#include <stdexcept>

namespace DesignSwitch {

inline const DesignConfig& effectiveDesign() {
  return di<ServiceZelborDesign>().designConfig();
}

}  // namespace DesignSwitch

// Runs exactly one branch with the active preset's complete record: classic, modern, or
// basic for every other preset (including none).
template <class Basic, class Classic, class Modern>
auto configSwitch(Basic basic, Classic classic, Modern modern) -> decltype(basic(std::declval<const DesignConfigBasic&>())) {
  const ServiceZelborDesign& service = di<ServiceZelborDesign>();
  const DesignConfig& design = service.designConfig();
  if (design.isClassic()) return classic(service.classicRecord());
  if (design.isModern()) return modern(service.modernRecord());
  return basic(service.basicRecord());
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

/*
 * Answers questions about the active design by asking the design service on each call; nothing is
 * cached here, so a repeated call follows a change of design.
 */
#include "branding/services/DesignSwitch.h"

bool isBasic() {
  return DesignSwitch::effectiveDesign().isBasic();
}

bool isModern() {
  return DesignSwitch::effectiveDesign().isModern();
}

ColorTheme getColorTheme() {
  return DesignSwitch::effectiveDesign().effectiveTheme();
}

bool isDark() {
  return getColorTheme() == ColorTheme::dark;
}

// The basic branch fixes the return type of configSwitch: with 1 instead of 1.0 it would be int,
// and 1.5 would become 1.
double dividerSize() {
  return configSwitch([](const DesignConfigBasic&) { return 1.0; }, [](const DesignConfigClassic&) { return 1.5; },
                      [](const DesignConfigModern&) { return 2.0; });
}

QString designedAsset() {
  return configSwitch([](const DesignConfigBasic&) { return QStringLiteral("assets/basic/image_promo.png"); },
                      [](const DesignConfigClassic&) { return QStringLiteral("assets/classic/image_promo.png"); },
                      [](const DesignConfigModern&) { return QStringLiteral("assets/modern/image_promo.png"); });
}

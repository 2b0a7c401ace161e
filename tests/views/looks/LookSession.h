#pragma once

#include "branding/design/Design.h"
#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"

#include <QString>
#include <memory>

// The branding services with one preset and colour theme chosen, as the debug tools choose
// them, and the design the looks read.
class LookSession {
 public:
  LookSession(const QString& preset, const QString& theme) {
    registerBranding();
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(R"({"general_config": {"config": {"preset": "basic"}}})"));
    di<ServiceZelborDesign>().setDesignConfigType(preset);
    di<ServiceZelborDesign>().setDesignConfigColor(theme);
    design = std::make_unique<Design>();
  }

  TestHome home;
  std::unique_ptr<Design> design;
};

#pragma once

#include "app/services/link/ServiceAppContext.h"
#include "support/app/Registry.h"
#include "support/utils/ManualClock.h"
#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"

#include <memory>

// A fresh registry with the branding services, the context holder and a manual clock, for
// view-model tests that walk time without waiting.
class ViewsFixture {
 public:
  explicit ViewsFixture(const char* preset = "basic") : clock(std::make_shared<ManualClock>()) {
    registerBranding();
    Registry::instance().registerLazySingleton<ServiceAppContext>([] { return std::make_shared<ServiceAppContext>(); });
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(
        QByteArray(R"({"general_config": {"config": {"preset": ")") + preset + R"("}}})"));
    Clock::install(clock);
  }
  ~ViewsFixture() { Clock::install(nullptr); }

  TestHome home;
  std::shared_ptr<ManualClock> clock;
};

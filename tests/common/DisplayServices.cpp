/*
 * Builds the display's services in a fixed order for a test and takes them down again, and finds
 * drawn items in a loaded scene. The TestHome member is complete before the constructor body runs,
 * so the home directory is already set when the registry is refilled.
 */
#include "tests/common/DisplayServices.h"

#include "app/di/SetupDI.h"
#include "branding/config/Config.h"
#include "branding/services/ServiceAssets.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/translate/Translate.h"
#include "support/app/Registry.h"
#include "support/tools/ToolsStorage.h"

DisplayServices::DisplayServices() : clock(std::make_shared<ManualClock>()) {
  Registry::instance().reset();
  Registry::instance().registerSingleton<Config>(std::make_shared<Config>());
  setupDI();
  di<ToolsStorage>().init();
  di<Translate>().init();
  auto& buildConfig = di<ServiceZelborBuildConfig>();
  if (!buildConfig.initFromFile()) buildConfig.setBuildConfig(buildConfig.debugConfig());
  di<ServiceAssets>().init();
  Clock::install(clock);
}

DisplayServices::~DisplayServices() {
  // The services are released while the manual clock is still installed.
  Registry::instance().reset();
  Clock::install(nullptr);
}

QQuickItem* visibleItem(QQuickItem* root, const QString& name) {
  // A hidden or fully transparent item ends the search for its whole subtree, because its children
  // are not drawn either.
  if (!root || !root->isVisible() || root->opacity() <= 0) return nullptr;
  if (root->objectName() == name) return root;
  for (QQuickItem* child : root->childItems())
    if (QQuickItem* found = visibleItem(child, name)) return found;
  return nullptr;
}

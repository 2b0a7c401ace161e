/*
 * Fills a ViewServices with the objects the app has registered, one lookup per member. The
 * pointers are taken once, during the call, so an object registered afterwards does not reach an
 * instance already made; registration has to come first.
 */
#include "views/common/ViewServices.h"

#include "app/api/PayloadsRestClient.h"
#include "app/services/pairing/PairingCodeGuard.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/images/ServiceDishImages.h"
#include "app/services/design/ServiceDisplayScale.h"
#include "app/services/images/ServiceImageCache.h"
#include "app/services/pairing/ServicePairing.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceTerminals.h"
#include "app/services/pairing/SettingsPinGuard.h"
#include "branding/services/ServiceAssets.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDebug.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/app/Registry.h"
#include "support/libs/figma/ToolsFigma.h"
#include "support/libs/logger/LimitedConsoleOutput.h"
#include "support/libs/logger/LimitedFileOutput.h"
#include "support/tools/ToolsEventBus.h"

// The views' one look into the registry: where the app composes itself.
ViewServices* ViewServices::fromRegistry(QObject* parent) {
  // When the QML engine asks through create() there is no parent, and the engine owns the
  // singleton it is given.
  auto* services = new ViewServices(parent);
  // The members are plain pointers that this class never deletes, so the registered objects have
  // to live as long as views use them. A member added to the header needs a line here too; without
  // one it stays null and nothing reports it.
  services->events = registered<ToolsEventBus>();
  services->context = registered<ServiceAppContext>();
  // Units::create() passes this on; when it is null, Units works with a scale of its own.
  services->displayScale = registered<ServiceDisplayScale>();
  services->images = registered<ServiceImageCache>();
  services->dishImages = registered<ServiceDishImages>();
  services->terminals = registered<ServiceTerminals>();
  services->pairing = registered<ServicePairing>();
  services->auth = registered<ServiceAuth>();
  services->payloads = registered<ServicePayloads>();
  services->payloadsClient = registered<PayloadsRestClient>();
  services->pairingCodeGuard = registered<PairingCodeGuard>();
  services->settingsPinGuard = registered<SettingsPinGuard>();
  services->design = registered<ServiceZelborDesign>();
  // DebugOverlayViewModel checks this for null and keeps its icon hidden without it.
  services->debug = registered<ServiceZelborDebug>();
  services->buildConfig = registered<ServiceZelborBuildConfig>();
  services->assets = registered<ServiceAssets>();
  services->figma = registered<ToolsFigma>();
  services->consoleLog = registered<LimitedConsoleOutput>();
  services->fileLog = registered<LimitedFileOutput>();
  return services;
}

/*
 * Fills the registry with the link's services, built on one configuration and one clock, and then
 * lets a test declare a pairing. registerAll comes before pair, because pair finds ServicePayloads
 * through the registry that registerAll filled.
 */
#include "tests/common/LinkServices.h"

#include "app/models/payload/RootPayload.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "app/services/link/TerminalLinkWiring.h"
#include "branding/config/Config.h"
#include "support/app/Registry.h"

void LinkServices::registerAll(std::shared_ptr<Config> config, Clock& clock,
                               ServiceTerminals::StartChannel startChannel) {
  auto& registry = Registry::instance();
  registry.registerSingleton<Config>(std::move(config));
  registry.registerSingleton<ServiceTerminals>(std::make_shared<ServiceTerminals>(clock, std::move(startChannel)));
  registry.registerSingleton<ServiceConnectionHealth>(std::make_shared<ServiceConnectionHealth>(clock));
  registry.registerSingleton<ServiceReconnectManager>(
      std::make_shared<ServiceReconnectManager>(TerminalLinkWiring::reconnectSteps(), clock));
  // These two are built at their first lookup, not here.
  registry.registerLazySingleton<ServicePayloads>([] { return std::make_shared<ServicePayloads>(); });
  registry.registerLazySingleton<ServiceAppContext>([] { return std::make_shared<ServiceAppContext>(); });
  // Comes after all the registrations, so a lookup made during init finds every service above
  // registered.
  di<ServiceTerminals>().init();
}

void LinkServices::pair(const std::string& pluginTerminal) {
  RootPayload payload;
  payload.secondsLeft = 1;
  payload.payload.connection = {pluginTerminal, "plugin"};
  di<ServicePayloads>().setData(payload);
}

#pragma once

#include "app/services/link/ServiceTerminals.h"
#include "support/utils/Clock.h"

#include <memory>
#include <string>

class Config;

// The live link's services in the registry as start-up wires them, without a broker connection
// or a backend, for tests of the link: the configuration, the terminals (initialised), the
// connection health, the reconnect manager with the display's own steps, the payloads and the
// context holder, all on one clock. The support stage (a TestHome) comes first.
class LinkServices {
 public:
  static void registerAll(std::shared_ptr<Config> config, Clock& clock = Clock::current(),
                          ServiceTerminals::StartChannel startChannel = {});
  // A pairing with that plugin terminal (component "plugin") that has a second left.
  static void pair(const std::string& pluginTerminal);
};

#pragma once

#include "app/services/link/ServiceReconnectManager.h"
#include "app/services/link/ServiceTerminals.h"

// Ties the terminal link together from above: the terminal session starts the live update
// channel, and a full reconnect stops the channel, connects and subscribes again. The
// channel and the session call down into the reconnect manager; nothing below calls up.
class TerminalLinkWiring {
 public:
  // The registry's live update channel.
  static ServiceTerminals::StartChannel channel();
  // The registry's channel, terminal session and pairing.
  static ServiceReconnectManager::Steps reconnectSteps();
};

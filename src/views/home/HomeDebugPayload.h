#pragma once

#include "support/libs/debug/DebugPayload.h"

class ViewServices;

// The home screen's payload for the data viewer: the terminal id, the terminal
// configuration of the connect reply, the current context and the launch payload.
class HomeDebugPayload {
 public:
  static DebugPayload build(const ViewServices& services);
};

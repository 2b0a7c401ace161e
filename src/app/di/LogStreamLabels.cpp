/*
 * Supplies the log stream's labels as two callbacks that look their service up anew at each call.
 */
#include "app/di/LogStreamLabels.h"

#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServiceTerminals.h"
#include "support/app/Registry.h"

ServiceLogSender::LabelSource LogStreamLabels::fromRegistry() {
  return {
      [] {
        const ServiceTerminals* terminals = registered<ServiceTerminals>();
        return terminals ? terminals->terminalId() : QString();
      },
      []() -> const AppContext* {
        const ServiceAppContext* holder = registered<ServiceAppContext>();
        // Points into the holder's own context: use it before an update replaces that.
        return holder && holder->context() ? &*holder->context() : nullptr;
      },
  };
}

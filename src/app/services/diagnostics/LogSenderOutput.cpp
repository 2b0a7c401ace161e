/*
 * Passes the original event of each log output to the log sender, or drops it while none is
 * registered.
 */
#include "app/services/diagnostics/LogSenderOutput.h"

#include "app/services/diagnostics/ServiceLogSender.h"
#include "support/app/Registry.h"

void LogSenderOutput::output(const OutputEvent& event) {
  auto& registry = Registry::instance();
  if (registry.isRegistered<ServiceLogSender>()) registry.get<ServiceLogSender>().addLog(event.origin);
}

/*
 * Looks the display up on each call, so a later registration takes over from the log fallback.
 */
#include "support/libs/rest/RequestDisplay.h"

#include "support/app/Registry.h"
#include "support/libs/rest/LogRequestDisplay.h"

RequestDisplay& RequestDisplay::current() {
  auto& registry = Registry::instance();
  if (registry.isRegistered<RequestDisplay>()) return registry.get<RequestDisplay>();
  static LogRequestDisplay fallback;
  return fallback;
}

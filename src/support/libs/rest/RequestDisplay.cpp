#include "libs/rest/RequestDisplay.h"

#include "app/Registry.h"
#include "libs/rest/LogRequestDisplay.h"

RequestDisplay& RequestDisplay::current() {
  auto& registry = Registry::instance();
  if (registry.isRegistered<RequestDisplay>()) return registry.get<RequestDisplay>();
  static LogRequestDisplay fallback;
  return fallback;
}

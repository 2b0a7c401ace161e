/*
 * Looks the implementation up on each call, so callers should ask again rather than keep the
 * reference.
 */
#include "app/dialogs/Dialogs.h"

#include "app/dialogs/LogDialogs.h"
#include "support/app/Registry.h"

Dialogs& Dialogs::current() {
  auto& registry = Registry::instance();
  if (registry.isRegistered<Dialogs>()) return registry.get<Dialogs>();
  static LogDialogs fallback;
  return fallback;
}

/*
 * Finds, installs and withdraws the Dialogs implementation through the registry.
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

void Dialogs::install(Dialogs& shown) {
  // The empty deleter leaves ownership with the screen, which must call withdraw() before it is
  // destroyed or the registry keeps a dangling pointer.
  Registry::instance().registerSingleton<Dialogs>(std::shared_ptr<Dialogs>(&shown, [](Dialogs*) {}));
}

void Dialogs::withdraw(Dialogs& shown) {
  auto& registry = Registry::instance();
  if (registry.isRegistered<Dialogs>() && &registry.get<Dialogs>() == &shown) registry.unregister<Dialogs>();
}

/*
 * Keeps the debug switches in ToolsStorage and asks it again at each read, so the object itself
 * holds only the lock. Setters with a live effect write first and then pass the new state on: to
 * the logger, to CompactLogInterceptor, or to the design service and the event bus. The three
 * slow-request setters end in updateSlowRequests, which rereads all three values, so they can be
 * called in any order.
 */
#include "branding/services/ServiceZelborDebug.h"

#include "branding/config/SettingsKeys.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/app/Registry.h"
#include "support/app/LoggerSetup.h"
#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"

namespace {

ToolsStorage& storage() {
  return di<ToolsStorage>();
}

}  // namespace

bool ServiceZelborDebug::isDebugEnabled() const {
  return !locked_ && storage().getBool(SettingsKeys::debugEnabled.name, false);
}

void ServiceZelborDebug::setDebugEnabled(bool value) {
  storage().putBool(SettingsKeys::debugEnabled.name, value);
}

bool ServiceZelborDebug::isSavedLogsInFile() const {
  return storage().getBool(SettingsKeys::cachedLogsInFile.name, false);
}

void ServiceZelborDebug::switchSavedLogsInFile() {
  const bool value = !isSavedLogsInFile();
  storage().putBool(SettingsKeys::cachedLogsInFile.name, value);
  LoggerSetup::updateLogger(value);
}

bool ServiceZelborDebug::isSlowRequests() const {
  return storage().getBool(SettingsKeys::slowRequests.name);
}

void ServiceZelborDebug::setSlowRequests(bool value) {
  storage().putBool(SettingsKeys::slowRequests.name, value);
  updateSlowRequests();
}

QString ServiceZelborDebug::getSlowRequestsUrl() const {
  return storage().getString(SettingsKeys::slowRequestsUrl.name);
}

void ServiceZelborDebug::setSlowRequestsUrl(const QString& text) {
  storage().putString(SettingsKeys::slowRequestsUrl.name, text);
  updateSlowRequests();
}

QString ServiceZelborDebug::getSlowRequestsMs() const {
  return storage().getString(SettingsKeys::slowRequestsMs.name);
}

void ServiceZelborDebug::setSlowRequestsMs(const QString& text) {
  storage().putString(SettingsKeys::slowRequestsMs.name, text);
  updateSlowRequests();
}

// Parsed as 64-bit and range-checked before the cast, so a large number cannot wrap into a valid
// int. " 250 " gives 250; "", "1.5", "-5" and "600001" give 0.
int ServiceZelborDebug::parseSlowRequestsMs(const QString& text) {
  bool ok = false;
  const qlonglong ms = text.trimmed().toLongLong(&ok);
  return ok && ms > 0 && ms <= kMaxSlowRequestsMs ? static_cast<int>(ms) : 0;
}

void ServiceZelborDebug::updateSlowRequests() {
  const QString filter = getSlowRequestsUrl();
  const int ms = parseSlowRequestsMs(getSlowRequestsMs());
  // The else branch replaces an earlier setting, so clearing the filter or typing a bad delay
  // stops a running emulation.
  if (isSlowRequests() && !filter.isEmpty() && ms > 0) CompactLogInterceptor::setSlowRequests(filter, ms);
  else CompactLogInterceptor::setSlowRequests(QString(), 0);
}

bool ServiceZelborDebug::isUseDefaultConfig() const {
  return storage().getBool(SettingsKeys::useDefaultConfig.name);
}

void ServiceZelborDebug::setUseDefaultConfig(bool value) {
  storage().putBool(SettingsKeys::useDefaultConfig.name, value);
  // The switch is stored first because the rebuild reads it from storage, and the event goes last
  // so that its listeners find the new design.
  di<ServiceZelborDesign>().onBuildConfigUpdate();
  di<ToolsEventBus>().post(EventDesignUpdate{});
}

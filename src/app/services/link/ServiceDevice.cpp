#include "app/services/link/ServiceDevice.h"

#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/tools/ToolsStorage.h"
#include "branding/config/SettingsKeys.h"

void ServiceDevice::init() {
  deviceName_ = di<ToolsStorage>().getStringNullable(SettingsKeys::deviceName.name);
  logI(QStringLiteral("Вызван ") + deviceName_.value_or(QStringLiteral("null")));
}

Future<QString> ServiceDevice::getDeviceName() {
  // A desktop has no platform device name to look up: the stored one is all there is.
  if (!deviceName_) deviceName_ = QString();
  return Future<QString>::ofValue(*deviceName_);
}

#pragma once

#include "support/utils/Future.h"

#include <QString>
#include <optional>

// The device name sent with connect and subscribe. The display only reads it from the
// settings store; something outside the display may write it there.
class ServiceDevice {
 public:

  void init();
  Future<QString> getDeviceName();
  // The stored name, empty when there is none.
  QString deviceName() const { return deviceName_.value_or(QString()); }

 private:
  std::optional<QString> deviceName_;
};

#pragma once

#include <QString>

// Brand documents may carry passwords of other services (e.g. "click_house_password");
// their values never reach the log.
class LogRedaction {
 public:
  // Every JSON string value whose key contains "password" becomes "***".
  static QString withoutPasswords(const QString& jsonText);
};

#pragma once

#include <QStringList>
#include <functional>
#include <memory>
#include <vector>

class LogOutput;

// Support-library statics and its registry stage.
class AppSupport {
 public:
  // Registers the support services in their order and ends with the logger;
  // credentialKeys are the settings keys whose values are never logged.
  static void setupSupportDI(QStringList credentialKeys = {},
                             std::vector<std::shared_ptr<LogOutput>> additionalOutputs = {});
  // Opens the settings store.
  static void init();
};

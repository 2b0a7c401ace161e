#pragma once

#include <QColor>
#include <functional>
#include <memory>
#include <vector>

class LogOutput;

// Support-library statics and its registry stage.
class AppSupport {
 public:
  static QColor& colorFlushbarMessage();
  static QColor& colorFlushbarError();

  // Registers the support services in their order and ends with the logger.
  static void setupSupportDI(std::vector<std::shared_ptr<LogOutput>> additionalOutputs = {});
  // Opens the settings store.
  static void init();
};

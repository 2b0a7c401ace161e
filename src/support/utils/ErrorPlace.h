#pragma once

#include <QString>
#include <source_location>

// Where a failure was caught, as one line for the log and the error report:
// "src/app/services/link/ServiceRabbit.cpp:310 in void ServiceRabbit::onMessage(const QByteArray&)".
class ErrorPlace {
 public:
  static QString of(const std::source_location& where);
  // The file's path from the checkout, without the folders of the machine that built it.
  static QString sourcePath(const char* fileName);
};

#pragma once

#include <QString>
#include <exception>

// The text form of a caught error, for log lines and reasons.
class ErrorText {
 public:
  static QString of(std::exception_ptr error);
  static QString of(const std::exception& error);
};

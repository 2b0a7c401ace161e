#pragma once

#include "support/libs/logger/LogLevel.h"

#include <QStringList>

// Renders an event as one line: local time, level label, message and the attached error.
class SupportPrinter {
 public:
  QStringList log(const LogEvent& event) const;

  static QString label(LogLevel level);
  // YYYY-MM-DD HH:MM:SS.mmm, plus three digits of microseconds when they are not zero.
  static QString formatTime(std::chrono::system_clock::time_point time);
};

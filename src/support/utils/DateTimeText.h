#pragma once

#include "support/libs/time/Iso8601.h"

#include <QDateTime>
#include <QString>

// Text forms of date-times in log lines.
class DateTimeText {
 public:
  // "2026-01-01T12:00:00.000" for local times (microseconds appended when present).
  static QString iso8601(const QDateTime& time);
  // "2026-01-01 09:00:00.000Z": the default form, for instants.
  static QString defaultText(Instant instant);
  // "2026-01-01 12:00:00.000": the default form of a local time.
  static QString defaultText(const QDateTime& time);
};

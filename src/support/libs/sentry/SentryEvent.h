#pragma once

#include "support/libs/json/JsonReader.h"

#include <QByteArray>
#include <QDateTime>
#include <QString>
#include <exception>

// The JSON shapes of an error report: events with one exception, and the envelope that
// carries an event to the service.
class SentryEvent {
 public:
  // The type name and text of a caught error ("std::runtime_error", what()).
  struct Described {
    QString type;
    QString value;
  };
  static Described describe(std::exception_ptr error);

  // An error-level event with one exception. The mechanism tells how it was caught;
  // handled is false for errors nothing caught. stackTrace: one frame a line, newest first
  // (often one line: the place the failure was caught).
  static Json exception(const QString& type, const QString& value, const QString& mechanism, bool handled,
                        const QString& stackTrace = {});

  // Frames oldest first, one per non-blank line of the trace.
  static Json frames(const QString& stackTrace);

  // 32 hexadecimal digits.
  static QString newId();
  // RFC 3339 in UTC with milliseconds.
  static QString timestamp(const QDateTime& time);

  // Header line, item header line, event; the event must carry "event_id".
  static QByteArray envelope(const Json& event, const QDateTime& sentAt);
};

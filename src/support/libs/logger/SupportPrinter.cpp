/*
 * Turns a log event into a single text line, stamped with the moment of rendering.
 */
#include "support/libs/logger/SupportPrinter.h"

#include <QDateTime>

QString SupportPrinter::label(LogLevel level) {
  switch (level) {
    case LogLevel::Trace: return QStringLiteral("[T]");
    case LogLevel::Debug: return QStringLiteral("[D]");
    case LogLevel::Info: return QStringLiteral("[I]");
    case LogLevel::Warning: return QStringLiteral("[W]");
    case LogLevel::Error: return QStringLiteral("[E]");
    case LogLevel::Fatal: return QStringLiteral("[FATAL]");
  }
  return QStringLiteral("[?]");
}

QString SupportPrinter::formatTime(std::chrono::system_clock::time_point time) {
  using namespace std::chrono;
  // Qt dates stop at milliseconds, so the microseconds are split off and appended as digits: 5
  // left over after .123 gives ".123005".
  const auto micros = duration_cast<microseconds>(time.time_since_epoch()).count();
  // Division truncates towards zero, so times before 1970 need one step down: -1 µs gives millis
  // -1 and subMillis 999, not a negative remainder.
  const qint64 millis = micros / 1000 - (micros % 1000 < 0 ? 1 : 0);
  const int subMillis = static_cast<int>(micros - millis * 1000);
  QString text = QDateTime::fromMSecsSinceEpoch(millis).toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
  if (subMillis != 0) text += QStringLiteral("%1").arg(subMillis, 3, 10, QLatin1Char('0'));
  return text;
}

QStringList SupportPrinter::log(const LogEvent& event) const {
  QString line = formatTime(std::chrono::system_clock::now()) + u' ' + label(event.level) + u' ' + event.message;
  if (event.error) line += QStringLiteral("  ERROR: ") + *event.error;
  return {line};
}

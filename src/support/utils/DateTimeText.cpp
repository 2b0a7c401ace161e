/*
 * Formats local times with fixed Qt patterns and instants through the ISO 8601 formatter, whose T
 * then becomes a space.
 */
#include "support/utils/DateTimeText.h"

QString DateTimeText::iso8601(const QDateTime& time) {
  return time.toString(QStringLiteral("yyyy-MM-ddTHH:mm:ss.zzz"));
}

QString DateTimeText::defaultText(const QDateTime& time) {
  return time.toString(QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
}

QString DateTimeText::defaultText(Instant instant) {
  QString text = QString::fromStdString(iso8601::formatUtc(instant));
  text.replace(u'T', u' ');
  return text;
}

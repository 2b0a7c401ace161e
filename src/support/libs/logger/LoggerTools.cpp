/*
 * Swaps a message for a notice naming the first listed text it contains; the list is shared and
 * changed through its reference.
 */
#include "support/libs/logger/LoggerTools.h"

QStringList& LoggerTools::hideLogsWithThisText() {
  static QStringList texts;
  return texts;
}

QString LoggerTools::modifyLogMessage(const QString& text) {
  for (const QString& key : hideLogsWithThisText()) {
    if (text.contains(key, Qt::CaseInsensitive))
      return QStringLiteral("HIDED BY LoggerTools.collapseLogsWithThisText key[") + key + u']';
  }
  return text;
}

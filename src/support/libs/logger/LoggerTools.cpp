/*
 * Swaps a message for a short notice naming the first listed text it contains, ignoring letter
 * case; other messages come back unchanged.
 */
#include "support/libs/logger/LoggerTools.h"

QStringList& LoggerTools::hideLogsWithThisText() {
  static QStringList texts;
  return texts;
}

QString LoggerTools::modifyLogMessage(const QString& text) {
  const QString lower = text.toLower();
  for (const QString& key : hideLogsWithThisText()) {
    if (lower.contains(key.toLower()))
      return QStringLiteral("HIDED BY LoggerTools.collapseLogsWithThisText key[") + key + u']';
  }
  return text;
}

#pragma once

#include <QString>
#include <QStringList>

// Process-wide hook that hides messages containing one of the listed texts.
class LoggerTools {
 public:
  static QStringList& hideLogsWithThisText();
  static QString modifyLogMessage(const QString& text);
};

/*
 * Masks password values with one regular expression, without parsing the JSON.
 */
#include "branding/tools/LogRedaction.h"

#include <QRegularExpression>

QString LogRedaction::withoutPasswords(const QString& jsonText) {
  // The value part steps over escaped quotes, so "a\"b" is masked whole.
  static const QRegularExpression password(QStringLiteral(R"re(("[^"]*password[^"]*"\s*:\s*)"(?:[^"\\]|\\.)*")re"),
                                           QRegularExpression::CaseInsensitiveOption);
  QString safe = jsonText;
  safe.replace(password, QStringLiteral(R"re(\1"***")re"));
  return safe;
}

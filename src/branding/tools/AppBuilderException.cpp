/*
 * Formats message and cause into one banner that serves both what() and toString(), while the
 * stack trace appears in neither.
 */
#include "branding/tools/AppBuilderException.h"

namespace {

QString format(const QString& message, const QString& cause) {
  const QString bar = QString(62, u'!') + u'\n';
  return QStringLiteral("[ZELBOR SDK]\n") + bar + bar + message + QStringLiteral("\nException:\n") + cause + u'\n' + bar + bar;
}

}  // namespace

// The base is initialised before the members, so format reads both strings before they are moved
// away.
AppBuilderException::AppBuilderException(QString message, QString cause, QString stackTrace)
    : std::runtime_error(format(message, cause).toStdString()),
      message_(std::move(message)),
      cause_(std::move(cause)),
      stackTrace_(std::move(stackTrace)) {}

QString AppBuilderException::toString() const {
  return format(message_, cause_);
}

/*
 * Produces the loggable form of a call's URI and substitutes it in foreign texts. Both steps
 * depend on a mark in the request's extra entries.
 */
#include "support/libs/rest/RequestLogUri.h"

namespace {

bool hasSecretSegment(const HttpRequestOptions& options) {
  return options.extraIsTrue(QLatin1String(RequestLogUri::extraSecretLastSegment));
}

}  // namespace

void RequestLogUri::markSecretLastSegment(HttpRequestOptions& options) {
  options.extra.insert(QLatin1String(extraSecretLastSegment), true);
}

QString RequestLogUri::of(const HttpRequestOptions& options) {
  QUrl uri = options.uri();
  if (hasSecretSegment(options)) {
    const QString path = uri.path(QUrl::FullyEncoded);
    uri.setPath(path.left(path.lastIndexOf(u'/') + 1) + QLatin1String("***"), QUrl::StrictMode);
  }
  return uri.toString(QUrl::RemoveUserInfo);
}

QString RequestLogUri::maskIn(const HttpRequestOptions& options, QString text) {
  if (!hasSecretSegment(options)) return text;
  const QUrl uri = options.uri();
  const QString logged = of(options);
  // Foreign text may spell the URI encoded or decoded, so each form is replaced.
  for (const auto format : {QUrl::FullyEncoded, QUrl::PrettyDecoded, QUrl::FullyDecoded}) {
    const QString spelled = uri.toString(format);
    if (!spelled.isEmpty()) text.replace(spelled, logged);
  }
  return text;
}

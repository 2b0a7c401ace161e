/*
 * Splits a project address into checked parts and builds the endpoint URL and the authentication
 * header from them. parse stops at the first rule the text breaks and fills an object only after
 * all have passed, so envelopeUrl and authHeader use the parts without checking again.
 */
#include "support/libs/sentry/SentryDsn.h"

#include <QRegularExpression>

namespace {

std::optional<SentryDsn> fail(QString* error, const QString& why) {
  if (error) *error = why;
  return std::nullopt;
}

}  // namespace

std::optional<SentryDsn> SentryDsn::parse(const QString& text, QString* error) {
  const QString trimmed = text.trimmed();
  if (trimmed.isEmpty()) return fail(error, QStringLiteral("the DSN is empty"));
  const QUrl url(trimmed, QUrl::StrictMode);
  if (!url.isValid()) return fail(error, QStringLiteral("the DSN is not a URL"));
  const QString scheme = url.scheme().toLower();
  if (scheme != QLatin1String("https") && scheme != QLatin1String("http"))
    return fail(error, QStringLiteral("the DSN scheme must be https or http"));
  if (url.host().isEmpty()) return fail(error, QStringLiteral("the DSN has no host"));
  // Letters and digits only, so a key cannot bring a comma, space or line break into the header
  // that authHeader builds.
  static const QRegularExpression keyPattern(QStringLiteral("^[A-Za-z0-9]{1,128}$"));
  if (!keyPattern.match(url.userName()).hasMatch()) return fail(error, QStringLiteral("the DSN has no valid public key"));
  if (!url.password().isEmpty() && !keyPattern.match(url.password()).hasMatch())
    return fail(error, QStringLiteral("the DSN secret key is not valid"));
  if (url.hasQuery() || url.hasFragment()) return fail(error, QStringLiteral("the DSN must not have a query or fragment"));

  QString path = url.path(QUrl::FullyEncoded);
  while (path.endsWith(u'/')) path.chop(1);
  // The last segment is the project and the rest is the prefix: "/sub/42/" loses its final slash,
  // then gives project "42" and prefix "/sub", while "/42" gives an empty prefix. With no slash at
  // all the project is empty and the pattern below rejects it, so left(slash) is not reached with
  // -1.
  const qsizetype slash = path.lastIndexOf(u'/');
  const QString project = slash < 0 ? QString() : path.mid(slash + 1);
  static const QRegularExpression projectPattern(QStringLiteral("^[0-9]{1,20}$"));
  if (!projectPattern.match(project).hasMatch()) return fail(error, QStringLiteral("the DSN has no numeric project id"));

  SentryDsn dsn;
  dsn.scheme_ = scheme;
  dsn.publicKey_ = url.userName();
  dsn.secretKey_ = url.password();
  dsn.host_ = url.host(QUrl::FullyEncoded);
  // -1 when the address names no port; envelopeUrl then leaves it out and the scheme's default
  // applies.
  dsn.port_ = url.port();
  dsn.pathPrefix_ = path.left(slash);
  dsn.projectId_ = project;
  return dsn;
}

QUrl SentryDsn::envelopeUrl() const {
  QUrl url;
  url.setScheme(scheme_);
  url.setHost(host_);
  if (port_ > 0) url.setPort(port_);
  url.setPath(pathPrefix_ + QStringLiteral("/api/") + projectId_ + QStringLiteral("/envelope/"));
  return url;
}

QByteArray SentryDsn::authHeader(const QString& clientName) const {
  QByteArray header = "Sentry sentry_version=7, sentry_client=" + clientName.toUtf8() + ", sentry_key=" + publicKey_.toUtf8();
  if (!secretKey_.isEmpty()) header += ", sentry_secret=" + secretKey_.toUtf8();
  return header;
}

#include "tools/pos-sim/SimTokenService.h"

#include "tools/pos-sim/SimRandom.h"

#include <QUrl>

#include <cstdio>

namespace {

// application/x-www-form-urlencoded: "+" is a blank, the rest is percent-encoded.
QHash<QString, QString> formFields(const QByteArray& body) {
  QHash<QString, QString> fields;
  for (const QByteArray& pair : body.split('&')) {
    if (pair.isEmpty()) continue;
    const qsizetype equals = pair.indexOf('=');
    QByteArray key = equals < 0 ? pair : pair.left(equals);
    QByteArray value = equals < 0 ? QByteArray() : pair.mid(equals + 1);
    key.replace('+', ' ');
    value.replace('+', ' ');
    fields.insert(QUrl::fromPercentEncoding(key), QUrl::fromPercentEncoding(value));
  }
  return fields;
}

}  // namespace

void SimTokenService::install(SimHttpServer& server) {
  server.route(QHttpServerRequest::Method::Post, QStringLiteral("/realms/([^/]+)/protocol/openid-connect/token"),
               QStringLiteral("token"),
               [this](const SimHttpRequest& request, SimReply reply) { reply(grant(request)); });
}

SimHttpResponse SimTokenService::grant(const SimHttpRequest& request) {
  if (request.captures.value(0) != settings_.authRealm)
    return SimHttpResponse::error(404, QStringLiteral("realm_not_found"), QStringLiteral("Realm does not exist"));
  if (!request.header("Content-Type").startsWith("application/x-www-form-urlencoded"))
    return SimHttpResponse::error(400, QStringLiteral("invalid_request"),
                                  QStringLiteral("Content-Type must be application/x-www-form-urlencoded"));
  const QHash<QString, QString> form = formFields(request.body);
  if (form.value(QStringLiteral("grant_type")) != QLatin1String("password"))
    return SimHttpResponse::error(400, QStringLiteral("unsupported_grant_type"), QStringLiteral("Unsupported grant_type"));
  if (form.value(QStringLiteral("client_id")) != settings_.authClientId)
    return SimHttpResponse::error(401, QStringLiteral("invalid_client"), QStringLiteral("Invalid client credentials"));
  if (form.value(QStringLiteral("username")) != settings_.authUserName ||
      form.value(QStringLiteral("password")) != settings_.authPassword) {
    std::printf("pos-sim: token refused: wrong user name or password\n");
    return SimHttpResponse::error(401, QStringLiteral("invalid_grant"), QStringLiteral("Invalid user credentials"));
  }
  const QString accessToken = SimRandom::token(32);
  tokens_.insert(accessToken, QDateTime::currentDateTimeUtc().addSecs(settings_.tokenLifetimeSeconds));
  std::printf("pos-sim: token issued\n");
  return SimHttpResponse::json(200, Json{{"access_token", SimJson::str(accessToken)},
                                         {"expires_in", settings_.tokenLifetimeSeconds},
                                         {"refresh_expires_in", settings_.tokenLifetimeSeconds * 2},
                                         {"refresh_token", SimJson::str(SimRandom::token(32))},
                                         {"token_type", "Bearer"},
                                         {"not-before-policy", 0},
                                         {"session_state", SimJson::str(SimRandom::uuid())},
                                         {"scope", "profile email"}});
}

bool SimTokenService::isAuthorized(const SimHttpRequest& request) {
  const QByteArray header = request.header("Authorization");
  if (!header.startsWith("Bearer ")) return false;
  const QString token = QString::fromLatin1(header.mid(7).trimmed());
  const auto it = tokens_.find(token);
  if (it == tokens_.end()) return false;
  if (*it < QDateTime::currentDateTimeUtc()) {
    tokens_.erase(it);
    return false;
  }
  return true;
}

void SimTokenService::revokeAll() {
  tokens_.clear();
  std::printf("pos-sim: every token revoked\n");
}

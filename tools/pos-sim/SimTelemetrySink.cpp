#include "tools/pos-sim/SimTelemetrySink.h"

#include "tools/pos-sim/SimRandom.h"

#include <QDateTime>
#include <QRegularExpression>

namespace {

std::string now() {
  return QDateTime::currentDateTimeUtc().toString(Qt::ISODateWithMs).toStdString();
}

// A payload as JSON when it is JSON, otherwise as text.
Json payloadOf(const QByteArray& bytes) {
  if (std::optional<Json> parsed = SimJson::parse(bytes)) return *parsed;
  return QString::fromUtf8(bytes).toStdString();
}

// Envelope: a header line, then items, each a header line and a payload of "length"
// bytes, or up to the next newline when the header gives no length.
std::optional<Json> parseEnvelope(const QByteArray& body) {
  qsizetype position = body.indexOf('\n');
  const std::optional<Json> header = SimJson::parse(position < 0 ? body : body.left(position));
  if (!header || !header->is_object()) return std::nullopt;
  Json items = Json::array();
  while (position >= 0 && position + 1 < body.size()) {
    const qsizetype start = position + 1;
    const qsizetype headerEnd = body.indexOf('\n', start);
    const std::optional<Json> itemHeader = SimJson::parse(headerEnd < 0 ? body.mid(start) : body.mid(start, headerEnd - start));
    if (!itemHeader || !itemHeader->is_object()) return std::nullopt;
    if (headerEnd < 0) {
      items.push_back(Json{{"header", *itemHeader}, {"payload", nullptr}});
      break;
    }
    QByteArray payload;
    const auto length = itemHeader->find("length");
    if (length != itemHeader->end() && length->is_number_unsigned()) {
      payload = body.mid(headerEnd + 1, length->get<qsizetype>());
      const qsizetype after = headerEnd + 1 + payload.size();
      if (after >= body.size()) position = -1;
      else position = body.at(after) == '\n' ? after : after - 1;
    } else {
      const qsizetype payloadEnd = body.indexOf('\n', headerEnd + 1);
      payload = payloadEnd < 0 ? body.mid(headerEnd + 1) : body.mid(headerEnd + 1, payloadEnd - headerEnd - 1);
      position = payloadEnd;
    }
    items.push_back(Json{{"header", *itemHeader}, {"payload", payloadOf(payload)}});
  }
  return Json{{"header", *header}, {"items", items}};
}

}  // namespace

void SimTelemetrySink::install(SimHttpServer& server) {
  server.route(QHttpServerRequest::Method::Post, QStringLiteral("/loki/api/v1/push(/[A-Za-z0-9_-]+)?"), QStringLiteral("loki"),
               [this](const SimHttpRequest& request, SimReply reply) { reply(pushLogs(request)); });
  server.route(QHttpServerRequest::Method::Post, QStringLiteral("/api/([0-9]+)/envelope/?"), QStringLiteral("sentry"),
               [this](const SimHttpRequest& request, SimReply reply) { reply(reportError(request, true)); });
  server.route(QHttpServerRequest::Method::Post, QStringLiteral("/api/([0-9]+)/store/?"), QStringLiteral("sentry"),
               [this](const SimHttpRequest& request, SimReply reply) { reply(reportError(request, false)); });
}

SimHttpResponse SimTelemetrySink::pushLogs(const SimHttpRequest& request) {
  const QByteArray expected =
      "Basic " + (settings_.lokiUser + QLatin1Char(':') + settings_.lokiPassword).toUtf8().toBase64();
  if (request.header("Authorization") != expected) {
    SimHttpResponse response;
    response.status = 401;
    response.contentType = "text/plain";
    response.body = "authentication required\n";
    response.headers.append(qMakePair(QByteArrayLiteral("WWW-Authenticate"), QByteArrayLiteral("Basic realm=\"loki\"")));
    return response;
  }
  const QString tenant = QString::fromUtf8(request.header("X-Scope-OrgID"));
  if (tenant != settings_.lokiTenant) {
    SimHttpResponse response;
    response.status = 401;
    response.contentType = "text/plain";
    response.body = "no org id\n";
    return response;
  }
  const std::optional<Json> body = SimJson::parse(request.body);
  if (!body || !body->is_object() || !body->contains("streams") || !(*body)["streams"].is_array()) {
    SimHttpResponse response;
    response.status = 400;
    response.contentType = "text/plain";
    response.body = "error parsing push request: the body is not a JSON object with a \"streams\" array\n";
    return response;
  }
  // Header names only, in the order received: their values hold the push credentials.
  Json headerNames = Json::array();
  for (const auto& header : request.headers) headerNames.push_back(header.first.toStdString());
  loki_.push_back(Json{{"received_at", now()}, {"tenant", SimJson::str(tenant)}, {"header_names", headerNames}, {"body", *body}});
  SimHttpResponse accepted;
  accepted.status = 204;
  accepted.contentType = "text/plain";
  return accepted;
}

QString SimTelemetrySink::sentryKeyOf(const SimHttpRequest& request) const {
  static const QRegularExpression keyPattern(QStringLiteral("sentry_key=([A-Za-z0-9]+)"));
  const QRegularExpressionMatch match = keyPattern.match(QString::fromLatin1(request.header("X-Sentry-Auth")));
  if (match.hasMatch()) return match.captured(1);
  return request.query.queryItemValue(QStringLiteral("sentry_key"));
}

SimHttpResponse SimTelemetrySink::reportError(const SimHttpRequest& request, bool envelope) {
  if (request.captures.value(0) != settings_.sentryProject)
    return SimHttpResponse::json(404, Json{{"detail", "unknown project"}});
  if (sentryKeyOf(request) != settings_.sentryKey)
    return SimHttpResponse::json(401, Json{{"detail", "invalid api key"}});
  const QByteArray encoding = request.header("Content-Encoding");
  if (!encoding.isEmpty() && encoding != "identity")
    return SimHttpResponse::json(415, Json{{"detail", "compressed bodies are not accepted by the simulator"}});
  Json stored{{"received_at", now()}, {"kind", envelope ? "envelope" : "store"}};
  std::string eventId;
  if (envelope) {
    std::optional<Json> parsed = parseEnvelope(request.body);
    if (!parsed) return SimHttpResponse::json(400, Json{{"detail", "invalid envelope"}});
    eventId = SimJson::text((*parsed)["header"], "event_id").toStdString();
    stored["header"] = (*parsed)["header"];
    stored["items"] = (*parsed)["items"];
  } else {
    std::optional<Json> event = SimJson::parse(request.body);
    if (!event || !event->is_object()) return SimHttpResponse::json(400, Json{{"detail", "invalid event"}});
    eventId = SimJson::text(*event, "event_id").toStdString();
    stored["event"] = *event;
  }
  if (eventId.empty()) eventId = SimRandom::uuid().remove(QLatin1Char('-')).toStdString();
  sentry_.push_back(std::move(stored));
  return SimHttpResponse::json(200, Json{{"id", eventId}});
}

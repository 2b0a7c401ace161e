/*
 * Reports failed HTTP calls to Sentry. A failure without a response is sent as a plain exception;
 * one with a response becomes an event built from the request, the response and tags taken from
 * the reply. Bodies are turned into text, checked against their limit and then masked, while the
 * request headers are masked without a limit.
 */
#include "app/services/diagnostics/FailedRequestInterceptor.h"

#include "support/libs/logger/LogMasking.h"
#include "support/libs/sentry/SentryClient.h"
#include "support/libs/sentry/SentryEvent.h"

namespace {

std::string str(const QString& text) {
  return text.toStdString();
}

std::optional<std::string> textEntry(const Json& object, const char* key) {
  const auto it = object.find(key);
  if (it == object.end() || !it->is_string()) return std::nullopt;
  return it->get<std::string>();
}

// The first content-length of the reply as a non-negative integer.
std::optional<qint64> bodySize(const HttpRequestOptions::Pairs& headers) {
  // The first content-length decides, even when it is unusable: "120, 120" gives 120, while "abc"
  // or "-1" gives none and later headers are not tried.
  for (const auto& [name, value] : headers) {
    if (name.compare(QLatin1String("content-length"), Qt::CaseInsensitive) != 0) continue;
    bool ok = false;
    const qint64 size = value.split(u',').constFirst().trimmed().toLongLong(&ok);
    if (!ok || size < 0) return std::nullopt;
    return size;
  }
  return std::nullopt;
}

Json tagsOf(const HttpResponse& response) {
  Json tags = Json::object();
  if (response.data.is_object()) {
    // A "detail" that is not text (a validation error's list) gives no tag.
    if (std::optional<std::string> detail = textEntry(response.data, "detail")) tags["error_message"] = *detail;
    std::optional<std::string> code = textEntry(response.data, "code");
    // error_code is a fallback, read when code is missing or not text.
    if (!code) code = textEntry(response.data, "error_code");
    if (code) tags["error_code"] = *code;
  }
  tags["status_code"] = std::to_string(response.statusCode);
  return tags;
}

std::optional<std::string> attachedBody(const Json& body, FailedRequestInterceptor::BodyLimit limit) {
  const std::optional<QString> text = FailedRequestInterceptor::bodyText(body);
  // The limit is measured on the text before masking, in UTF-16 units, so masking that changes the
  // length does not affect the decision.
  if (!text || !FailedRequestInterceptor::allows(limit, text->size())) return std::nullopt;
  return str(LogMasking::maskBody(*text));
}

}  // namespace

FailedRequestInterceptor::FailedRequestInterceptor(SentryClient& hub, BodyLimit requestBody, BodyLimit responseBody)
    : hub_(hub), requestBody_(requestBody), responseBody_(responseBody) {}

void FailedRequestInterceptor::onError(const HttpException& failure) {
  try {
    // This check must come first, because buildEvent dereferences the response unconditionally.
    if (!failure.response()) {
      hub_.captureException(std::make_exception_ptr(failure));
      return;
    }
    Json event = buildEvent(failure, requestBody_, responseBody_);
    hub_.captureEvent(std::move(event));
  } catch (...) {
    // Reporting never changes the outcome of the failed call.
  }
}

// Precondition: the failure carries a response.
Json FailedRequestInterceptor::buildEvent(const HttpException& failure, BodyLimit requestBody, BodyLimit responseBody) {
  const HttpRequestOptions& request = failure.requestOptions();
  const HttpResponse& response = *failure.response();
  const QString value = QStringLiteral("Failed ") + request.method + u' ' + request.uri().toString(QUrl::FullyEncoded) +
                        QStringLiteral(",  status code: ") + QString::number(response.statusCode);
  Json event = SentryEvent::exception(QString::fromLatin1(errorType), value, QString::fromLatin1(mechanismType), true);
  // A reference into event, so the description set through it lands in the event itself.
  Json& mechanism = event["exception"]["values"][0]["mechanism"];
  mechanism["description"] = str(failure.message().isEmpty() ? QStringLiteral("null") : failure.message());

  Json requestJson = Json::object();
  requestJson["url"] = str(request.url.toString(QUrl::FullyEncoded | QUrl::RemoveQuery));
  const QString query = request.uri().query(QUrl::FullyEncoded);
  if (!query.isEmpty()) requestJson["query_string"] = str(LogMasking::maskBody(query));
  requestJson["method"] = str(request.method);
  Json headers = Json::object();
  // The object keeps one value per name, so of headers repeated under the same spelling the last
  // one stays.
  for (const auto& [name, headerValue] : LogMasking::maskHeaders(request.headers)) headers[str(name)] = str(headerValue);
  requestJson["headers"] = headers;
  if (std::optional<std::string> data = attachedBody(request.data, requestBody)) requestJson["data"] = *data;
  event["request"] = requestJson;

  Json responseContext = Json::object();
  // A number here, while the status_code tag carries the same value as text.
  responseContext["status_code"] = response.statusCode;
  if (std::optional<std::string> data = attachedBody(response.data, responseBody)) responseContext["data"] = *data;
  if (std::optional<qint64> size = bodySize(response.headers)) responseContext["body_size"] = *size;
  event["contexts"] = Json{{"response", responseContext}};

  const QString path = request.extra.value(QLatin1String(HttpRequestOptions::extraPath)).toString();
  // A path stored in the request's extra data takes precedence; the URL's own path is the
  // fallback.
  event["transaction"] = str(path.isEmpty() ? request.url.path(QUrl::FullyEncoded) : path);
  event["tags"] = tagsOf(response);
  return event;
}

std::optional<QString> FailedRequestInterceptor::bodyText(const Json& body) {
  // A null body counts as no body, so nothing is attached even under Always.
  if (body.is_null()) return std::nullopt;
  // Taken as it is; dump() would add quotes and escapes.
  if (body.is_string()) return QString::fromStdString(body.get<std::string>());
  return QString::fromStdString(body.dump(-1, ' ', false, Json::error_handler_t::replace));
}

// Both bounds are inclusive: a text of 4000 passes Small, 4001 needs Medium, and 10001 passes only
// with Always.
bool FailedRequestInterceptor::allows(BodyLimit limit, qsizetype length) {
  switch (limit) {
    case BodyLimit::Never: return false;
    case BodyLimit::Small: return length <= 4000;
    case BodyLimit::Medium: return length <= 10000;
    case BodyLimit::Always: return true;
  }
  // Reached only by a value outside the enumerators, which attaches nothing.
  return false;
}

/*
 * Builds the exception's text once, at construction, from the kind, message, method and logged
 * URI. The message passes through RequestLogUri::maskIn for that text only; message() returns it
 * as given.
 */
#include "support/libs/rest/HttpException.h"

#include "support/libs/rest/RequestLogUri.h"

namespace {

std::string describe(HttpException::Kind kind, const HttpRequestOptions& options, const QString& message) {
  const QString text = QStringLiteral("HttpException [") + HttpException::kindName(kind) + QStringLiteral("]: ") +
                       RequestLogUri::maskIn(options, message) + QStringLiteral(" [") + options.method + u' ' +
                       RequestLogUri::of(options) + u']';
  return text.toStdString();
}

}  // namespace

// The base class is initialised first, so describe reads the options and message before the
// members below move them away. Putting a move ahead of it would leave the text empty.
HttpException::HttpException(Kind kind, HttpRequestOptions requestOptions, QString message,
                             std::optional<HttpResponse> response)
    : std::runtime_error(describe(kind, requestOptions, message)),
      kind_(kind),
      requestOptions_(std::move(requestOptions)),
      message_(std::move(message)),
      response_(std::move(response)) {}

QString HttpException::kindName(Kind kind) {
  switch (kind) {
    case Kind::ConnectionTimeout: return QStringLiteral("connection timeout");
    case Kind::BadCertificate: return QStringLiteral("bad certificate");
    case Kind::BadResponse: return QStringLiteral("bad response");
    case Kind::Cancel: return QStringLiteral("cancel");
    case Kind::ConnectionError: return QStringLiteral("connection error");
    case Kind::Unknown: return QStringLiteral("unknown");
  }
  // Reached only by a value outside the enum, such as one cast from an integer.
  return QStringLiteral("unknown");
}

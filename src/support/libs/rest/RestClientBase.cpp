/*
 * Builds the final URL from base and path, refuses anything but https before the client is called,
 * and narrows the reply to a JSON object. Refusals come back as failed futures, like transport
 * errors.
 */
#include "support/libs/rest/RestClientBase.h"

RestClientBase::RestClientBase(std::shared_ptr<HttpClient> client, QString baseUrl)
    : client_(std::move(client)), baseUrl_(std::move(baseUrl)) {}

QString RestClientBase::segment(const QString& value) {
  // The dot is listed explicitly because percent-encoding leaves it alone by default: "a/b.c"
  // becomes "a%2Fb%2Ec".
  return QString::fromLatin1(QUrl::toPercentEncoding(value, QByteArray(), QByteArrayLiteral(".")));
}

Future<Json> RestClientBase::fetchObject(HttpRequestOptions options, const QString& path) {
  // The HTTP clients have no base URL of their own: a blank base leaves the path alone.
  QString base = baseUrl_.trimmed();
  while (base.endsWith(u'/')) base.chop(1);
  // Trailing slashes were cut from the base, so the path brings its own: "/api//" and "/items"
  // join to "/api/items".
  options.url = QUrl(base + path, QUrl::StrictMode);
  options.extra.insert(QLatin1String(HttpRequestOptions::extraPath), path);
  // A blank base leaves a URL without a scheme, which fails here with the first reason.
  if (options.url.scheme().compare(QLatin1String("https"), Qt::CaseInsensitive) != 0) {
    const QString reason = options.url.isRelative() ? QStringLiteral("the base URL is not set or not absolute")
                                                    : QStringLiteral("only https URLs are allowed");
    return Future<Json>::ofError(
        std::make_exception_ptr(HttpException(HttpException::Kind::Unknown, std::move(options), reason)));
  }
  return client_->fetch(std::move(options)).map([](const HttpResponse& response) -> Json {
    if (!response.data.is_object())
      throw JsonDecodeError("", "the reply is not a JSON object: " + JsonReader::describe(response.data),
                            "the reply is not a JSON object");
    return response.data;
  });
}

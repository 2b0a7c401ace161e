#include "support/libs/rest/DetailedLogInterceptor.h"

#include "support/libs/logger/Log.h"
#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/libs/rest/LogMasking.h"
#include "support/libs/rest/RequestLogUri.h"

namespace {

void info(const QString& text) {
  TaggedLogger::info(QStringLiteral("ControllerApiBase"), LogMasking::maskText(text));
}

}  // namespace

void DetailedLogInterceptor::onRequest(HttpRequestOptions options, RequestInterceptorHandler handler) {
  info(QStringLiteral("*** Request *** ") + options.method + u' ' + RequestLogUri::of(options));
  info(QStringLiteral("headers: ") + CompactLogInterceptor::requestHeaders(options));
  info(QStringLiteral("data: ") + CompactLogInterceptor::requestData(options));
  handler.next(std::move(options));
}

void DetailedLogInterceptor::onResponse(HttpResponse response, ResponseInterceptorHandler handler) {
  info(QStringLiteral("*** Response *** ") + QString::number(response.statusCode) + u' ' +
       RequestLogUri::of(response.requestOptions));
  info(QStringLiteral("headers: ") + CompactLogInterceptor::responseHeaders(response));
  info(QStringLiteral("data: ") + CompactLogInterceptor::responseData(response));
  handler.next(std::move(response));
}

void DetailedLogInterceptor::onError(HttpException error, ErrorInterceptorHandler handler) {
  info(QStringLiteral("*** Error *** ") + error.toString());
  if (const auto& response = error.response()) {
    info(QStringLiteral("headers: ") + CompactLogInterceptor::responseHeaders(*response));
    info(QStringLiteral("data: ") + CompactLogInterceptor::responseData(*response));
  }
  handler.next(std::move(error));
}

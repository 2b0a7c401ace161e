/*
 * Logs every stage of a call as several separate lines and passes the object on unchanged. The
 * header and body texts come from CompactLogInterceptor's static methods, so a change to those
 * shows in both logs. It logs responses without applying the slow-request delay.
 */
#include "support/libs/rest/DetailedLogInterceptor.h"

#include "support/libs/logger/Log.h"
#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/libs/logger/LogMasking.h"
#include "support/libs/rest/RequestLogUri.h"

namespace {

// Masks the complete line again, which also covers the URI and error text that the part renderers
// do not handle.
void logDetail(const QString& text) {
  TaggedLogger::info(QStringLiteral("ControllerApiBase"), LogMasking::maskText(text));
}

}  // namespace

void DetailedLogInterceptor::onRequest(HttpRequestOptions options, RequestInterceptorHandler handler) {
  logDetail(QStringLiteral("*** Request *** ") + options.method + u' ' + RequestLogUri::of(options));
  logDetail(QStringLiteral("headers: ") + CompactLogInterceptor::requestHeaders(options));
  logDetail(QStringLiteral("data: ") + CompactLogInterceptor::requestData(options));
  handler.next(std::move(options));
}

void DetailedLogInterceptor::onResponse(HttpResponse response, ResponseInterceptorHandler handler) {
  logDetail(QStringLiteral("*** Response *** ") + QString::number(response.statusCode) + u' ' +
       RequestLogUri::of(response.requestOptions));
  logDetail(QStringLiteral("headers: ") + CompactLogInterceptor::responseHeaders(response));
  logDetail(QStringLiteral("data: ") + CompactLogInterceptor::responseData(response));
  handler.next(std::move(response));
}

void DetailedLogInterceptor::onError(HttpException error, ErrorInterceptorHandler handler) {
  logDetail(QStringLiteral("*** Error *** ") + error.toString());
  // A failure without a reply gets only the error line. With a reply, headers and body are added
  // here because the exception's text leaves them out.
  if (const auto& response = error.response()) {
    logDetail(QStringLiteral("headers: ") + CompactLogInterceptor::responseHeaders(*response));
    logDetail(QStringLiteral("data: ") + CompactLogInterceptor::responseData(*response));
  }
  handler.next(std::move(error));
}

/*
 * Writes one line for a request, its response or its failure, then hands the object on through the
 * handler so the chain continues. Header and body parts are masked as they are rendered, and the
 * finished line goes through maskText once more. The static rendering methods are shared with
 * DetailedLogInterceptor. The slow-request values live in one function-local static, so they apply
 * to every client in the process and are read when a response arrives, not when the request is
 * sent.
 */
#include "support/libs/rest/CompactLogInterceptor.h"

#include "support/libs/logger/Log.h"
#include "support/libs/logger/Logger.h"
#include "support/libs/logger/LoggerTools.h"
#include "support/libs/logger/LogMasking.h"
#include "support/libs/rest/RequestLogUri.h"

#include <QTimer>

namespace {

const QString kTag = QStringLiteral("Request");

struct SlowRequests {
  QString filter;
  int delayMs = 0;
};

SlowRequests& slowRequests() {
  static SlowRequests values;
  return values;
}

QString target(const HttpRequestOptions& options) {
  return u'[' + options.method + u' ' + RequestLogUri::of(options) + u']';
}

void info(const QString& text) {
  TaggedLogger::info(kTag, LogMasking::maskText(text));
}

// Goes straight to the current logger, without a tag, and writes nothing when no logger is
// registered. Masking comes before the hiding check, so the hidden texts are matched against the
// masked line.
void untaggedError(const QString& text) {
  if (Logger* logger = currentLogger()) logger->e(LoggerTools::modifyLogMessage(LogMasking::maskText(text)));
}

}  // namespace

void CompactLogInterceptor::setSlowRequests(const QString& uriFilter, int delayMs) {
  slowRequests() = {uriFilter, delayMs};
}

QString CompactLogInterceptor::slowRequestsFilter() {
  return slowRequests().filter;
}

int CompactLogInterceptor::slowRequestsDelayMs() {
  return slowRequests().delayMs;
}

// Both values must be set. With the filter "/Orders" and a delay of 500, a URI containing
// "/orders/7" is slowed; with a delay of 0 it is not.
bool CompactLogInterceptor::isSlowed(const QString& uri) {
  const SlowRequests& slow = slowRequests();
  return !slow.filter.isEmpty() && slow.delayMs > 0 && uri.toLower().contains(slow.filter.toLower());
}

QString CompactLogInterceptor::requestHeaders(const HttpRequestOptions& options) {
  HttpRequestOptions::Pairs headers = LogMasking::maskHeaders(options.headers);
  // The body type usually sits in contentType and not in the header list, so it is added here for
  // the log. A Content-Type header set by the caller takes precedence, as it does in the transfer.
  if (!options.data.is_null() && !options.header(QStringLiteral("Content-Type")))
    headers.emplace_back(QStringLiteral("content-type"), options.contentType);
  QStringList entries;
  for (const auto& [name, value] : headers) entries << name + QStringLiteral(": ") + value;
  return u'{' + entries.join(QStringLiteral(", ")) + u'}';
}

QString CompactLogInterceptor::requestData(const HttpRequestOptions& options) {
  const Json masked = LogMasking::maskJson(options.data);
  if (masked.is_object()) return QString::fromStdString(masked.dump());
  return LogMasking::plain(masked);
}

QString CompactLogInterceptor::responseHeaders(const HttpResponse& response) {
  QStringList entries;
  for (const auto& [name, value] : LogMasking::maskHeaders(response.headers)) entries << name + QStringLiteral(": ") + value;
  return entries.join(QStringLiteral("; "));
}

QString CompactLogInterceptor::responseData(const HttpResponse& response) {
  const Json masked = LogMasking::maskJson(response.data);
  // An empty array passes this test too, since all_of holds for no elements, and is dumped as
  // "[]". One item that is not an object sends the whole list to plain().
  const bool listOfMaps = masked.is_array() && std::all_of(masked.begin(), masked.end(), [](const Json& item) {
                            return item.is_object();
                          });
  if (masked.is_object() || listOfMaps) return QString::fromStdString(masked.dump());
  return LogMasking::plain(masked);
}

void CompactLogInterceptor::onRequest(HttpRequestOptions options, RequestInterceptorHandler handler) {
  // The line has to be complete before the options are moved into the handler.
  info(QStringLiteral("=> ") + target(options) + QStringLiteral(" headers[") + requestHeaders(options) +
       QStringLiteral("] data[") + requestData(options) + u']');
  handler.next(std::move(options));
}

void CompactLogInterceptor::onResponse(HttpResponse response, ResponseInterceptorHandler handler) {
  const HttpRequestOptions& options = response.requestOptions;
  // Holds its own copies of the response and handler, because the timer may run it after
  // onResponse has returned. It is mutable so that the copy can be moved on to the next hook.
  auto writeAndPass = [response, handler]() mutable {
    info(QStringLiteral("<= ") + target(response.requestOptions) + QStringLiteral(" code[") +
         QString::number(response.statusCode) + QStringLiteral("] headers[") + responseHeaders(response) +
         QStringLiteral("] data[") + responseData(response) + u']');
    handler.next(std::move(response));
  };
  // The filter is matched against the full URI, query included.
  if (!isSlowed(options.uri().toString())) {
    writeAndPass();
    return;
  }
  // Logged at once, so the wait is visible while it lasts; the usual "<=" line follows when the
  // delay ends.
  TaggedLogger::error(kTag, LogMasking::maskText(QStringLiteral("!= ") + target(options) + QStringLiteral(" headers[") +
                                                 responseHeaders(response) + QStringLiteral("] Запрос замедлен!")));
  QTimer::singleShot(slowRequestsDelayMs(), writeAndPass);
}

void CompactLogInterceptor::onError(HttpException error, ErrorInterceptorHandler handler) {
  const HttpRequestOptions& options = error.requestOptions();
  // Both options and response refer into error, so the text is built before error is moved on at
  // the end. Failures are passed on without the slow-request delay.
  if (const auto& response = error.response()) {
    const QString status = QString::number(response->statusCode);
    untaggedError(QStringLiteral("Request <= ") + target(options) + QStringLiteral(" ERROR ") + status +
                  QStringLiteral(" headers[") + requestHeaders(options) + QStringLiteral("] ") +
                  target(response->requestOptions) + QStringLiteral(" code[") + status + QStringLiteral("] data[") +
                  LogMasking::plain(LogMasking::maskJson(response->data)) + u']');
  } else {
    QString text = error.toString();
    // Keeps the entry on one line. The "\r\n" pairs go first; otherwise each would leave a stray
    // "\r" behind.
    text.replace(QStringLiteral("\r\n"), QStringLiteral(", ")).replace(u'\n', QStringLiteral(", "));
    untaggedError(QStringLiteral("Request <= ") + target(options) + QStringLiteral(" headers[") +
                  requestHeaders(options) + QStringLiteral("] Exception [") + HttpException::kindName(error.kind()) +
                  QStringLiteral("] [") + text + u']');
  }
  handler.next(std::move(error));
}

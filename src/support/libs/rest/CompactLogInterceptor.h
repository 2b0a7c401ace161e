#pragma once

#include "support/libs/rest/Interceptor.h"

#include <QString>

// One log line per request, response and failure, with credentials masked. Also runs
// the slow-request emulation of the service screen: responses whose URI contains the
// filter (any letter case) are held back for the set delay.
class CompactLogInterceptor : public Interceptor {
 public:
  void onRequest(HttpRequestOptions options, RequestInterceptorHandler handler) override;
  void onResponse(HttpResponse response, ResponseInterceptorHandler handler) override;
  void onError(HttpException error, ErrorInterceptorHandler handler) override;

  // Process-wide emulation values; an empty filter or a delay of 0 turns it off.
  static void setSlowRequests(const QString& uriFilter, int delayMs);
  static QString slowRequestsFilter();
  static int slowRequestsDelayMs();
  static bool isSlowed(const QString& uri);

  // The parts of the lines, public for the detailed log.
  static QString requestHeaders(const HttpRequestOptions& options);
  static QString requestData(const HttpRequestOptions& options);
  static QString responseHeaders(const HttpResponse& response);
  static QString responseData(const HttpResponse& response);
};

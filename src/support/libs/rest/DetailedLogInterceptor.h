#pragma once

#include "support/libs/rest/Interceptor.h"

// Request line, headers and body, response headers and body, and failures, each as its
// own info line tagged "ControllerApiBase", credentials masked. For investigations.
class DetailedLogInterceptor : public Interceptor {
 public:
  void onRequest(HttpRequestOptions options, RequestInterceptorHandler handler) override;
  void onResponse(HttpResponse response, ResponseInterceptorHandler handler) override;
  void onError(HttpException error, ErrorInterceptorHandler handler) override;
};

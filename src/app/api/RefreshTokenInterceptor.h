#pragma once

#include "support/libs/rest/HttpClient.h"
#include "support/libs/rest/QueuedInterceptor.h"

#include <memory>

// On a 401 gets a new token once and repeats the call through the retry client (which
// has no refresh interceptor, so a retry is never refreshed again). Failures are handled
// one at a time: when several calls fail together, the first refreshes and the others
// find the token changed and are repeated without a second refresh.
class RefreshTokenInterceptor : public QueuedInterceptor {
 public:
  explicit RefreshTokenInterceptor(std::shared_ptr<HttpClient> retryClient);

 protected:
  void onQueuedError(HttpException error, ErrorInterceptorHandler handler) override;

 private:
  void refreshAndRetry(HttpException error, ErrorInterceptorHandler handler);
  void retry(HttpRequestOptions options, const HttpException& original, ErrorInterceptorHandler handler);

  std::shared_ptr<HttpClient> retryClient_;
};

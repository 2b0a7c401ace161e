#pragma once

#include "support/libs/rest/HttpClient.h"

#include <memory>

// The pieces the terminals and payloads clients share: the bearer token and the client
// that re-sends their requests after a token refresh.
class RestClientSetup {
 public:
  // The request configuration of the terminals and payloads clients: the bearer token,
  // unless the request's extra flags hold "not_auth".
  static void authorize(HttpRequestOptions& options);
  // A client that only re-sends requests after a token refresh: request configuration,
  // compact log, error-reporting integration; no refresh interceptor.
  static std::shared_ptr<HttpClient> buildRetryClient();
};

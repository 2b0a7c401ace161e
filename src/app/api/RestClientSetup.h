#pragma once

#include "support/libs/rest/HttpClient.h"

#include <memory>

// The pieces every REST client of the display shares.
class RestClientSetup {
 public:
  // Trust of the deployment: the system CAs plus the configured extra CA file.
  static void applyTls(HttpClient& client);
  // The request configuration of the terminals and payloads clients: the bearer token,
  // unless the request's extra flags hold "not_auth".
  static void authorize(HttpRequestOptions& options);
  // A client that only re-sends requests after a token refresh: request configuration,
  // compact log, error-reporting integration; no refresh interceptor.
  static std::shared_ptr<HttpClient> buildRetryClient();
};

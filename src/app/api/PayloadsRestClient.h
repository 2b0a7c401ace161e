#pragma once

#include "support/libs/rest/RestClientBase.h"
#include "app/models/payload/RootPayload.h"

// The payloads service: a launch payload by the short code the operator typed. The call
// carries the bearer token and is repeated once after a token refresh on 401.
class PayloadsRestClient : public RestClientBase {
 public:
  // Base URL from the deployment settings.
  PayloadsRestClient();

  // GET /api/v1/payload/{code}
  Future<RootPayload> getPayload(const QString& code);

  HttpClient& retryClient() { return *retryClient_; }

 private:
  PayloadsRestClient(std::shared_ptr<HttpClient> retryClient);
  static std::shared_ptr<HttpClient> buildClient(std::shared_ptr<HttpClient> retryClient);

  std::shared_ptr<HttpClient> retryClient_;
};

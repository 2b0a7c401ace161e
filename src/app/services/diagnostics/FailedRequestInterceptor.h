#pragma once

#include "support/libs/json/JsonReader.h"
#include "support/libs/rest/HttpException.h"

#include <optional>

class SentryClient;

// Turns a failed HTTP call into one rich error report: the failed request (masked), the
// response status, body and size, tags from a JSON error body and the call's path as the
// transaction. Bodies go only when their limit allows.
class FailedRequestInterceptor {
 public:
  // How much of a body the event may carry.
  enum class BodyLimit { Never, Small, Medium, Always };

  static constexpr const char* errorType = "HttpClientError";
  static constexpr const char* mechanismType = "HttpClientIntegration";

  FailedRequestInterceptor(SentryClient& hub, BodyLimit requestBody, BodyLimit responseBody);

  // Hands the report to the client; never throws and never waits.
  void onError(const HttpException& failure);

  // The event for a failure that carries a response.
  static Json buildEvent(const HttpException& failure, BodyLimit requestBody, BodyLimit responseBody);
  // The text form of a body: text unchanged, other JSON encoded; none for no body.
  static std::optional<QString> bodyText(const Json& body);
  static bool allows(BodyLimit limit, qsizetype length);

 private:
  SentryClient& hub_;
  BodyLimit requestBody_;
  BodyLimit responseBody_;
};

#pragma once

#include "app/api/RequestErrorReporter.h"

class SentryClient;

// The request pipeline's reports, sent through the error-reporting client.
class RequestErrorReporterSentry : public RequestErrorReporter {
 public:
  explicit RequestErrorReporterSentry(SentryClient& client) : client_(client) {}

  void reportError(std::exception_ptr error, const QString& stackTrace) override;
  void reportFailedRequest(const HttpException& failure, BodyLimit requestBody, BodyLimit responseBody) override;
  // The failed-request reports above already cover what an HTTP integration would send.
  std::shared_ptr<Interceptor> httpIntegration() override { return nullptr; }

 private:
  SentryClient& client_;
};

#pragma once

#include "support/libs/rest/HttpClient.h"

#include <QString>
#include <exception>
#include <memory>

// The seam between the request pipeline and the error-reporting client: failures of
// requests, failed-request events and the HTTP integration of every client chain. The
// error-reporting client registers its implementation in the registry; while none is
// registered nothing is reported and no integration is attached.
class RequestErrorReporter {
 public:
  // How much of a body a failed-request event may carry.
  enum class BodyLimit { Never, Small, Medium, Always };

  virtual ~RequestErrorReporter() = default;

  virtual void reportError(std::exception_ptr error, const QString& stackTrace) = 0;
  // Started and not awaited.
  virtual void reportFailedRequest(const HttpException& failure, BodyLimit requestBody, BodyLimit responseBody) = 0;
  // Appended at the end of a client's chain; may be null.
  virtual std::shared_ptr<Interceptor> httpIntegration() = 0;

  // Through the registered reporter, when there is one.
  static void error(std::exception_ptr error, const QString& stackTrace = QString());
  static void failedRequest(const HttpException& failure, BodyLimit requestBody, BodyLimit responseBody);
  static void attachHttpIntegration(HttpClient& client);
};

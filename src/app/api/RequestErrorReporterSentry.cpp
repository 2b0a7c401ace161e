/*
 * Passes single errors straight to the client and failed HTTP calls through a
 * FailedRequestInterceptor.
 */
#include "app/api/RequestErrorReporterSentry.h"

#include "app/api/FailedRequestInterceptor.h"
#include "support/libs/sentry/SentryClient.h"

void RequestErrorReporterSentry::reportError(std::exception_ptr error, const QString& stackTrace) {
  try {
    client_.captureException(std::move(error), stackTrace);
  } catch (...) {
    // Reporting never changes the outcome of the failing operation.
  }
}

void RequestErrorReporterSentry::reportFailedRequest(const HttpException& failure, BodyLimit requestBody,
                                                     BodyLimit responseBody) {
  // The limits are fixed in the interceptor's constructor, so a temporary one per report lets each
  // call choose its own.
  FailedRequestInterceptor(client_, requestBody, responseBody).onError(failure);
}

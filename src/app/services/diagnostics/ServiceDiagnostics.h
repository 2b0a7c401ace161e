#pragma once

#include "app/services/diagnostics/FailedRequestInterceptor.h"
#include "support/libs/rest/HttpClient.h"

#include <QString>
#include <exception>
#include <source_location>

class SentryClient;

// The one way a failure reaches the error-reporting service: one call for each kind of report,
// each naming where the failure was caught (a source location, or what was running when no code
// of ours was on the way: an event being dispatched, a view warning). A report never throws and
// never changes the outcome of the failing operation. The lower layers, which cannot see this
// service, report through UnhandledErrors and CaughtErrors; install() points both here.
class ServiceDiagnostics {
 public:
  using BodyLimit = FailedRequestInterceptor::BodyLimit;

  explicit ServiceDiagnostics(SentryClient& client);
  ~ServiceDiagnostics();
  ServiceDiagnostics(const ServiceDiagnostics&) = delete;
  ServiceDiagnostics& operator=(const ServiceDiagnostics&) = delete;

  // Start-up calls it before any service runs; the seams are released with the service.
  void install();

  // A failure that was caught, logged and handled where it happened.
  void reportException(std::exception_ptr error, const std::source_location& where = std::source_location::current());
  // A backend call that got no HTTP response: the failure alone, with no place.
  void reportUnansweredRequest(std::exception_ptr error);
  // A backend call answered with an error status: one event with the request and the reply,
  // their bodies as the limits allow.
  void reportFailedRequest(const HttpException& failure, BodyLimit requestBody, BodyLimit responseBody);
  // A picture that could not be fetched (the caller has logged it): once per address for the run.
  void reportPictureFailure(const QString& address, const QString& failure);
  // An error that nothing caught: logged at error level, untagged, "Unhandled error: " + the
  // error + a line break + the place, and reported as handled, since the display goes on.
  void reportUnhandled(const QString& error, const QString& place);

  // Where the error-reporting integration of a REST client's chain goes, at its end. The
  // failed-request reports already carry what one would record, so none is added.
  static void attachHttpIntegration(HttpClient& client);

 private:
  SentryClient& client_;
  bool installed_ = false;
};

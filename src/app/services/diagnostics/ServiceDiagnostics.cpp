/*
 * Passes failures on to the error-reporting client and swallows whatever the client throws. Once
 * installed, the process-wide handlers for unhandled and caught errors hold a pointer to this
 * object, so it has to outlive their use or clear them, which the destructor does. Each report is
 * a single call that keeps no state here.
 */
#include "app/services/diagnostics/ServiceDiagnostics.h"

#include "app/services/diagnostics/PictureFailureReport.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/Logger.h"
#include "support/libs/sentry/SentryClient.h"
#include "support/utils/CaughtErrors.h"
#include "support/utils/ErrorPlace.h"
#include "support/utils/UnhandledErrors.h"

ServiceDiagnostics::ServiceDiagnostics(SentryClient& client) : client_(client) {}

ServiceDiagnostics::~ServiceDiagnostics() {
  // An instance that was never installed must not clear handlers that another one has set.
  if (!installed_) return;
  UnhandledErrors::setHandler({});
  CaughtErrors::setHandler({});
}

void ServiceDiagnostics::install() {
  installed_ = true;
  UnhandledErrors::setHandler([this](const QString& error, const QString& place) { reportUnhandled(error, place); });
  CaughtErrors::setHandler([this](std::exception_ptr error, const std::source_location& where) {
    reportException(std::move(error), where);
  });
}

void ServiceDiagnostics::reportException(std::exception_ptr error, const std::source_location& where) {
  try {
    client_.captureException(std::move(error), ErrorPlace::of(where));
  } catch (...) {
    // Reporting never changes the outcome of the failing operation.
  }
}

void ServiceDiagnostics::reportUnansweredRequest(std::exception_ptr error) {
  try {
    client_.captureException(std::move(error));
  } catch (...) {}
}

void ServiceDiagnostics::reportFailedRequest(const HttpException& failure, BodyLimit requestBody,
                                             BodyLimit responseBody) {
  FailedRequestInterceptor(client_, requestBody, responseBody).onError(failure);
}

void ServiceDiagnostics::reportPictureFailure(const QString& address, const QString& failure) {
  try {
    // The event is built inside the try as well, so a failure while building it is swallowed too.
    client_.captureEvent(PictureFailureReport::event(address, failure), address);
  } catch (...) {}
}

void ServiceDiagnostics::reportUnhandled(const QString& error, const QString& place) {
  // Logged before the capture, so the line is written even when reporting throws; without a
  // current logger only the report is made.
  if (Logger* logger = currentLogger()) logger->e(QStringLiteral("Unhandled error: ") + error + u'\n' + place);
  try {
    client_.captureUnhandled(error, place, true);
  } catch (...) {}
}

void ServiceDiagnostics::attachHttpIntegration(HttpClient&) {}

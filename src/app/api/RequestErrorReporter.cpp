/*
 * Forwards failures to the reporter found in the registry at the moment of each call, and does
 * nothing while there is none. Because the lookup is repeated, a reporter registered later serves
 * the calls that follow.
 */
#include "app/api/RequestErrorReporter.h"

#include "support/app/Registry.h"

namespace {

RequestErrorReporter* registered() {
  auto& registry = Registry::instance();
  return registry.isRegistered<RequestErrorReporter>() ? &registry.get<RequestErrorReporter>() : nullptr;
}

}  // namespace

void RequestErrorReporter::error(std::exception_ptr error, const QString& stackTrace) {
  if (RequestErrorReporter* reporter = registered()) reporter->reportError(std::move(error), stackTrace);
}

void RequestErrorReporter::failedRequest(const HttpException& failure, BodyLimit requestBody, BodyLimit responseBody) {
  if (RequestErrorReporter* reporter = registered()) reporter->reportFailedRequest(failure, requestBody, responseBody);
}

void RequestErrorReporter::attachHttpIntegration(HttpClient& client) {
  RequestErrorReporter* reporter = registered();
  if (!reporter) return;
  // This runs once while a client is being built, so a reporter registered afterwards adds nothing
  // to that client's chain.
  if (auto integration = reporter->httpIntegration()) client.interceptors().push_back(std::move(integration));
}

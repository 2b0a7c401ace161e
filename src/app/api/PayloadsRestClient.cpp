/*
 * Fetches a launch payload by its code and decodes the JSON reply into RootPayload. Two HTTP
 * clients work together: the main one sends the call, and its refresh interceptor re-sends it
 * through the retry client after a 401.
 */
#include "app/api/PayloadsRestClient.h"

#include "app/api/RefreshTokenInterceptor.h"
#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/api/RestClientSetup.h"
#include "app/api/RestClientTls.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/rest/HttpClientBuilder.h"
#include "support/libs/rest/RequestLogUri.h"

// The retry client is built first and passed on, so the interceptor and retryClient() share one
// instance.
PayloadsRestClient::PayloadsRestClient() : PayloadsRestClient(RestClientSetup::buildRetryClient()) {}

PayloadsRestClient::PayloadsRestClient(std::shared_ptr<HttpClient> retryClient)
    : RestClientBase(buildClient(retryClient), di<Config>().payloadsBaseUrl), retryClient_(std::move(retryClient)) {}

// Chain: token refresh -> request configuration -> compact log -> error reporting.
std::shared_ptr<HttpClient> PayloadsRestClient::buildClient(std::shared_ptr<HttpClient> retryClient) {
  auto client = HttpClientBuilder::instanceClient(
      [retryClient](HttpClient& http) {
        auto& chain = http.interceptors();
        // Inserted at the front, ahead of whatever the builder has already put in the chain.
        chain.insert(chain.begin(), std::make_shared<RefreshTokenInterceptor>(retryClient));
        ServiceDiagnostics::attachHttpIntegration(http);
      },
      &RestClientSetup::authorize);
  RestClientTls::apply(*client);
  return client;
}

Future<RootPayload> PayloadsRestClient::getPayload(const QString& code) {
  HttpRequestOptions options;
  options.method = QStringLiteral("GET");
  // The code pairs whoever holds it with the terminal while it lives: no log shows it.
  RequestLogUri::markSecretLastSegment(options);
  return fetchObject(std::move(options), QStringLiteral("/api/v1/payload/") + segment(code)).map([](const Json& json) {
    return RootPayload::fromJson(JsonReader(json));
  });
}

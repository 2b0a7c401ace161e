/*
 * Sends the connect call and the tasks for a terminal's components, each as JSON built by the data
 * model and decoded into a typed reply. Authorisation and the repeat after a 401 happen in the
 * client chain, so the methods only describe the request.
 */
#include "app/api/TerminalsRestClient.h"

#include "app/api/RefreshTokenInterceptor.h"
#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/api/RestClientSetup.h"
#include "app/api/RestClientTls.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/libs/rest/HttpClientBuilder.h"

TerminalsRestClient::TerminalsRestClient() : TerminalsRestClient(RestClientSetup::buildRetryClient()) {}

TerminalsRestClient::TerminalsRestClient(std::shared_ptr<HttpClient> retryClient)
    : RestClientBase(buildClient(retryClient), di<Config>().terminalsBaseUrl),
      retryClient_(std::move(retryClient)),
      componentKey_(di<Config>().componentKey) {}

// Chain: request configuration -> compact log -> token refresh -> error reporting.
std::shared_ptr<HttpClient> TerminalsRestClient::buildClient(std::shared_ptr<HttpClient> retryClient) {
  auto client = HttpClientBuilder::instanceClient(
      [retryClient](HttpClient& http) {
        http.interceptors().push_back(std::make_shared<CompactLogInterceptor>());
        // The log interceptor stands before the refresh one, so it is placed to see a 401 before
        // the refresh starts. The repeated request passes through the retry client's own log.
        http.interceptors().push_back(std::make_shared<RefreshTokenInterceptor>(retryClient));
        ServiceDiagnostics::attachHttpIntegration(http);
      },
      &RestClientSetup::authorize, 1);
  RestClientTls::apply(*client);
  return client;
}

// The component in the path is the deployment's own key; sendTask takes the component from its
// caller instead.
Future<ConnectResponse> TerminalsRestClient::sendConnect(const QString& terminalId, const ConnectData& data) {
  HttpRequestOptions options;
  options.method = QStringLiteral("PUT");
  options.data = data.toJson();
  const QString path = QStringLiteral("/api/v1/terminals/") + segment(terminalId) + QStringLiteral("/components/") +
                       segment(componentKey_) + QStringLiteral("/connect");
  return fetchObject(std::move(options), path).map([](const Json& json) {
    // Only decoding faults are rewritten here; HTTP and network errors reach the caller as they
    // are.
    try {
      return ConnectResponse::fromJson(JsonReader(json));
    } catch (const JsonDecodeError& e) {
      // The reply carries the broker password: the error that reaches the log and the
      // error reports names the field and the kind of fault, never its value.
      throw JsonDecodeError(e.path(), e.kind(), e.kind());
    }
  });
}

Future<TaskResponse> TerminalsRestClient::sendTask(const QString& component, const TaskData& data,
                                                   std::optional<bool> sync, const QString& terminalId) {
  HttpRequestOptions options;
  options.method = QStringLiteral("POST");
  options.data = data.toJson();
  // Three cases: true gives ?sync=true, false gives ?sync=false, and nullopt leaves the parameter
  // out, so the choice is the service's.
  if (sync) options.query.emplace_back(QStringLiteral("sync"), *sync ? QStringLiteral("true") : QStringLiteral("false"));
  // For terminal 12 and component printer the path is
  // /api/v1/terminals/12/components/printer/tasks.
  const QString path = QStringLiteral("/api/v1/terminals/") + segment(terminalId) + QStringLiteral("/components/") +
                       segment(component) + QStringLiteral("/tasks");
  return fetchObject(std::move(options), path).map([](const Json& json) {
    return TaskResponse::fromJson(JsonReader(json));
  });
}

/*
 * Supplies the bearer header setup and the retry client used by the terminals and payloads
 * clients. The token is read from TokenSource on each authorize call, so a request configured
 * after a refresh carries the new one.
 */
#include "app/api/RestClientSetup.h"

#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/api/RestClientTls.h"
#include "app/api/TokenSource.h"
#include "support/app/Registry.h"
#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/libs/rest/HttpClientBuilder.h"

void RestClientSetup::authorize(HttpRequestOptions& options) {
  if (options.hasExtra(QStringLiteral("not_auth"))) return;
  // Without a token the request is left as it is and goes out unauthorised.
  if (const std::optional<QString> token = di<TokenSource>().accessToken())
    options.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
}

std::shared_ptr<HttpClient> RestClientSetup::buildRetryClient() {
  auto client = HttpClientBuilder::instanceClient(
      [](HttpClient& retry) {
        retry.interceptors().push_back(std::make_shared<CompactLogInterceptor>());
        ServiceDiagnostics::attachHttpIntegration(retry);
      },
      &RestClientSetup::authorize, 1);
  RestClientTls::apply(*client);
  return client;
}

/*
 * Assembles a client whose request configuration runs ahead of logging, so the log shows the
 * configured request. configureClient comes last and can override the time-out or rearrange the
 * chain; an empty one is skipped.
 */
#include "support/libs/rest/HttpClientBuilder.h"

#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/libs/rest/DetailedLogInterceptor.h"

std::shared_ptr<HttpClient> HttpClientBuilder::instanceClient(
    const ConfigureClient& configureClient, RequestConfigureInterceptor::ConfigureRequest configureRequest,
    int logType) {
  auto client = std::make_shared<HttpClient>();
  client->setTimeout(HttpClient::defaultTimeout);
  client->interceptors().push_back(std::make_shared<RequestConfigureInterceptor>(std::move(configureRequest)));
  // Values other than 2 and 3 add no log interceptor.
  if (logType == 2) client->interceptors().push_back(std::make_shared<CompactLogInterceptor>());
  else if (logType == 3) client->interceptors().push_back(std::make_shared<DetailedLogInterceptor>());
  if (configureClient) configureClient(*client);
  return client;
}

#include "api/RestClientSetup.h"

#include "api/RequestErrorReporter.h"
#include "app/Registry.h"
#include "config/Config.h"
#include "libs/logger/Log.h"
#include "libs/rest/CompactLogInterceptor.h"
#include "libs/rest/HttpClientBuilder.h"
#include "libs/rest/TlsTrust.h"
#include "services/ServiceAuth.h"

void RestClientSetup::applyTls(HttpClient& client) {
  const QString caFile = di<Config>().caCertificatesFile;
  QString error;
  client.setSslConfiguration(TlsTrust::configuration(caFile, &error));
  if (!error.isEmpty()) logE(QStringLiteral("Дополнительные сертификаты не загружены: ") + error);
}

void RestClientSetup::authorize(HttpRequestOptions& options) {
  if (options.hasExtra(QStringLiteral("not_auth"))) return;
  if (const std::optional<QString> token = di<ServiceAuth>().accessToken())
    options.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + *token);
}

std::shared_ptr<HttpClient> RestClientSetup::buildRetryClient() {
  auto client = HttpClientBuilder::instanceClient(
      [](HttpClient& retry) {
        retry.interceptors().push_back(std::make_shared<CompactLogInterceptor>());
        RequestErrorReporter::attachHttpIntegration(retry);
      },
      &RestClientSetup::authorize, 1);
  applyTls(*client);
  return client;
}

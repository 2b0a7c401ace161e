#include "app/api/RestClientSetup.h"

#include "app/api/RequestErrorReporter.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/logger/Log.h"
#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/libs/rest/HttpClientBuilder.h"
#include "support/libs/rest/TlsTrust.h"
#include "app/services/ServiceAuth.h"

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

/*
 * Installs a callback that builds the TLS configuration on demand; a certificate error is logged
 * and the returned configuration is still used.
 */
#include "app/api/RestClientTls.h"

#include "branding/config/Config.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/rest/TlsTrust.h"

void RestClientTls::apply(HttpClient& client) {
  // The file path is copied when apply runs, so Config must be registered by then.
  client.setSslConfigurationSource([caFile = di<Config>().caCertificatesFile] {
    QString error;
    QSslConfiguration configuration = TlsTrust::configuration(caFile, &error);
    if (!error.isEmpty()) logE(QStringLiteral("Дополнительные сертификаты не загружены: ") + error);
    return configuration;
  });
}

/*
 * Gets an access token by posting the configured user's credentials to the realm's token endpoint
 * and decoding the JSON reply into AuthData. Its client has no refresh interceptor and no bearer
 * header setup, because getting a token must not depend on already holding one.
 */
#include "app/api/AuthRestClient.h"

#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/api/RestClientTls.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/rest/HttpClientBuilder.h"

AuthRestClient::AuthRestClient() : RestClientBase(buildClient(), di<Config>().authBaseUrl) {}

std::shared_ptr<HttpClient> AuthRestClient::buildClient() {
  // The empty second callback leaves requests unconfigured, where the other REST clients pass
  // RestClientSetup::authorize.
  auto client = HttpClientBuilder::instanceClient(
      [](HttpClient& http) { ServiceDiagnostics::attachHttpIntegration(http); }, [](HttpRequestOptions&) {});
  RestClientTls::apply(*client);
  return client;
}

Future<AuthData> AuthRestClient::getToken() {
  const Config& config = di<Config>();
  HttpRequestOptions options;
  options.method = QStringLiteral("POST");
  options.contentType = QString::fromLatin1(HttpRequestOptions::contentTypeForm);
  // The fields are gathered as a JSON object, although the content type set above is a form.
  options.data = Json::object();
  options.data["grant_type"] = "password";
  options.data["client_id"] = config.authClientId.toStdString();
  options.data["username"] = config.authUserName.toStdString();
  options.data["password"] = config.authPassword.toStdString();
  const QString path = QStringLiteral("/realms/") + segment(config.authRealm) +
                       QStringLiteral("/protocol/openid-connect/token");
  return fetchObject(std::move(options), path).map([](const Json& json) { return AuthData::fromJson(JsonReader(json)); });
}

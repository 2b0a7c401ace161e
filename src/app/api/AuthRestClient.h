#pragma once

#include "support/libs/rest/RestClientBase.h"
#include "app/models/link/AuthData.h"

// The token service: a password grant for the display's service user.
class AuthRestClient : public RestClientBase {
 public:
  // Base URL and credentials from the deployment settings.
  AuthRestClient();

  // POST {authBaseUrl}/realms/{authRealm}/protocol/openid-connect/token, form encoded.
  Future<AuthData> getToken();

 private:
  static std::shared_ptr<HttpClient> buildClient();
};

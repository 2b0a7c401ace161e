#pragma once

#include "support/libs/rest/HttpClient.h"

// The trust every REST client of the display shares, the token client included: the
// system CAs plus the deployment's extra CA file.
class RestClientTls {
 public:
  static void apply(HttpClient& client);
};

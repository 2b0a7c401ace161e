#pragma once

#include "support/libs/rest/HttpClient.h"

// The trust every REST client of the display shares, the token client included: the
// system CAs plus the deployment's extra CA file, built at a client's first https call.
class RestClientTls {
 public:
  static void apply(HttpClient& client);
};

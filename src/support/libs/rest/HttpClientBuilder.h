#pragma once

#include "support/libs/rest/HttpClient.h"
#include "support/libs/rest/RequestConfigureInterceptor.h"

#include <functional>
#include <memory>

// Builds the HTTP clients of the REST clients: 30-second time-outs, the request
// configuration first, then the log interceptor chosen by logType (1: none, 2: compact,
// 3: detailed), then whatever configureClient adds.
class HttpClientBuilder {
 public:
  using ConfigureClient = std::function<void(HttpClient&)>;

  static std::shared_ptr<HttpClient> instanceClient(const ConfigureClient& configureClient,
                                                    RequestConfigureInterceptor::ConfigureRequest configureRequest,
                                                    int logType = 2);
};

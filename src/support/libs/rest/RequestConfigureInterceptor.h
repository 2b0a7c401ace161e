#pragma once

#include "support/libs/rest/Interceptor.h"

#include <functional>

// Lets the owner of a client adjust every request description (headers) before it goes out.
class RequestConfigureInterceptor : public Interceptor {
 public:
  using ConfigureRequest = std::function<void(HttpRequestOptions&)>;

  explicit RequestConfigureInterceptor(ConfigureRequest configureRequest)
      : configureRequest_(std::move(configureRequest)) {}

  void onRequest(HttpRequestOptions options, RequestInterceptorHandler handler) override {
    if (configureRequest_) configureRequest_(options);
    handler.next(std::move(options));
  }

 private:
  ConfigureRequest configureRequest_;
};

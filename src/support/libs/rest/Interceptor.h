#pragma once

#include "support/libs/rest/HttpException.h"

#include <functional>

// What a request hook may do with the call: pass the (possibly changed) request on,
// answer it with a response, or fail it.
struct RequestInterceptorHandler {
  std::function<void(HttpRequestOptions)> next;
  std::function<void(HttpResponse)> resolve;
  std::function<void(HttpException)> reject;
};

// What a response hook may do: pass the response on, or turn it into a failure.
struct ResponseInterceptorHandler {
  std::function<void(HttpResponse)> next;
  std::function<void(HttpException)> reject;
};

// What an error hook may do: pass a failure on to the next hook (the same or another
// one), answer the call with a response after all, or end it with a failure at once.
struct ErrorInterceptorHandler {
  std::function<void(HttpException)> next;
  std::function<void(HttpResponse)> resolve;
  std::function<void(HttpException)> reject;
};

// One link of the HTTP client's ordered chain. Every hook must call exactly one of its
// handler's functions, now or later; the defaults pass the call on unchanged.
class Interceptor {
 public:
  virtual ~Interceptor() = default;

  virtual void onRequest(HttpRequestOptions options, RequestInterceptorHandler handler) {
    handler.next(std::move(options));
  }
  virtual void onResponse(HttpResponse response, ResponseInterceptorHandler handler) {
    handler.next(std::move(response));
  }
  virtual void onError(HttpException error, ErrorInterceptorHandler handler) { handler.next(std::move(error)); }
};

#pragma once

#include "support/libs/rest/Interceptor.h"
#include "support/utils/Future.h"

#include <QSslConfiguration>
#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// The HTTP client of the backend calls, on QNetworkAccessManager and the UI event loop.
// Every call passes through the ordered interceptor chain: request hooks in order, the
// transfer, then response hooks in order; a failure (no reply, a status outside
// 200-299, or a hook's rejection) runs the error hooks in order. The result fails with
// an HttpException.
class HttpClient {
 public:
  static constexpr std::chrono::milliseconds defaultTimeout{30000};

  HttpClient();
  ~HttpClient();

  // The chain; interceptors may be appended or inserted before the first call.
  std::vector<std::shared_ptr<Interceptor>>& interceptors();

  // Longest time without progress on a transfer (connecting, sending or receiving).
  void setTimeout(std::chrono::milliseconds timeout);
  std::chrono::milliseconds timeout() const;

  // Trust for https calls; certificate verification always stays on.
  void setSslConfiguration(const QSslConfiguration& configuration);
  // The same, built by the source at the first https call.
  void setSslConfigurationSource(std::function<QSslConfiguration()> source);

  Future<HttpResponse> fetch(HttpRequestOptions options);

 private:
  class Core;
  std::shared_ptr<Core> core_;
};

#pragma once

#include "support/libs/rest/HttpClient.h"

#include <QString>
#include <memory>

// Shared plumbing of the REST clients: the URL of a call (base URL + path, https only,
// path parameters encoded as single segments) and the JSON object reply.
class RestClientBase {
 public:
  RestClientBase(std::shared_ptr<HttpClient> client, QString baseUrl);
  virtual ~RestClientBase() = default;

  HttpClient& httpClient() { return *client_; }
  const QString& baseUrl() const { return baseUrl_; }

  // A path parameter as one path segment: "/", "?", "#", "%" and "." are encoded, so a
  // value can never leave its segment.
  static QString segment(const QString& value);

 protected:
  // Sends the description with the URL filled in; the result is the reply's JSON object.
  // Fails with an HttpException for transport and HTTP failures and for a URL that is
  // not https, and with a JsonDecodeError when the reply is not a JSON object.
  Future<Json> fetchObject(HttpRequestOptions options, const QString& path);

 private:
  std::shared_ptr<HttpClient> client_;
  QString baseUrl_;
};

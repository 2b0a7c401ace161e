#pragma once

#include "support/libs/rest/HttpResponse.h"

#include <optional>
#include <stdexcept>

// The HTTP client's own failure: the request, the reply when there was one, and why.
// Its text form (what()) never carries headers or bodies.
class HttpException : public std::runtime_error {
 public:
  enum class Kind { ConnectionTimeout, BadCertificate, BadResponse, Cancel, ConnectionError, Unknown };

  HttpException(Kind kind, HttpRequestOptions requestOptions, QString message,
                std::optional<HttpResponse> response = std::nullopt);

  Kind kind() const { return kind_; }
  const HttpRequestOptions& requestOptions() const { return requestOptions_; }
  const std::optional<HttpResponse>& response() const { return response_; }
  const QString& message() const { return message_; }

  static QString kindName(Kind kind);
  QString toString() const { return QString::fromUtf8(what()); }

 private:
  Kind kind_;
  HttpRequestOptions requestOptions_;
  QString message_;
  std::optional<HttpResponse> response_;
};

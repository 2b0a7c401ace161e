#pragma once

#include "support/libs/rest/HttpResponse.h"

#include <optional>
#include <stdexcept>

// An HTTP error response mapped for the user: the response, the text to show and the
// machine-readable key. Built only by a RequestExceptionMapperBase.
class RequestException : public std::runtime_error {
 public:
  RequestException(HttpResponse response, QString displayText, std::optional<QString> key);

  const HttpResponse& response() const { return response_; }
  const QString& displayText() const { return displayText_; }
  const std::optional<QString>& key() const { return key_; }
  int statusCode() const { return response_.statusCode; }

  // "RequestException displayText[...] key[...]", an absent key as null.
  QString toString() const { return QString::fromUtf8(what()); }

 private:
  HttpResponse response_;
  QString displayText_;
  std::optional<QString> key_;
};

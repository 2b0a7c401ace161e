#pragma once

#include "support/libs/rest/HttpRequestOptions.h"

// One HTTP reply: status, headers and the decoded body. A body that parses as JSON is
// kept as that JSON; any other text is kept as a JSON string; an empty body is null.
class HttpResponse {
 public:
  int statusCode = 0;
  QString statusMessage;
  HttpRequestOptions::Pairs headers;  // names as received, several values joined by ", "
  Json data;
  HttpRequestOptions requestOptions;  // the request this reply answers

  bool isSuccess() const { return statusCode >= 200 && statusCode <= 299; }

  static Json decodeBody(const QByteArray& body);
};

#pragma once

#include "support/libs/rest/RequestException.h"

// Turns an HTTP error response into a RequestException. May throw when the response
// cannot be mapped; the request then ends as an internal error.
class RequestExceptionMapperBase {
 public:
  virtual ~RequestExceptionMapperBase() = default;
  virtual RequestException instanceException(const HttpResponse& response) const = 0;
};

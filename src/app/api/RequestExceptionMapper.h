#pragma once

#include "support/libs/rest/RequestExceptionMapperBase.h"

#include <memory>

// Maps an HTTP error body: key from "error_code" (else the whole body as text), display
// text from a non-blank "error", else a non-blank "detail", else the errorUnknown text.
// A body that is JSON inside a string is decoded first.
class RequestExceptionMapper : public RequestExceptionMapperBase {
 public:
  RequestException instanceException(const HttpResponse& response) const override;

  static std::shared_ptr<const RequestExceptionMapper> shared();
};

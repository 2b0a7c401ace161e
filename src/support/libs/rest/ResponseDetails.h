#pragma once

#include "support/libs/rest/RequestErrorText.h"
#include "support/libs/rest/RequestException.h"

#include <exception>
#include <optional>

// The outcome of one request. When isError is true exactly one of networkError (no HTTP
// response), apiError (HTTP error response, mapped) and error (anything else, also the
// cancel marker) is set.
template <class T>
struct ResponseDetails {
  std::optional<T> data;
  std::exception_ptr networkError;
  std::exception_ptr error;
  std::optional<RequestException> apiError;
  bool isError = false;

  bool isCanceled() const { return RequestErrorText::isCancel(error); }

  // The error present, in the order API error, network error, other error; null when none.
  std::exception_ptr firstError() const {
    if (apiError) return std::make_exception_ptr(*apiError);
    if (networkError) return networkError;
    return error;
  }
};

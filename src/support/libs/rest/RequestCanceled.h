#pragma once

#include <stdexcept>

// The cancel marker: the error of a request whose progress overlay was cancelled, and of
// any asynchronous result that ends because of it. Its text is "Was Skip".
class RequestCanceled : public std::runtime_error {
 public:
  static constexpr const char* text = "Was Skip";
  RequestCanceled() : std::runtime_error(text) {}
};

#pragma once

#include <stdexcept>
#include <string>

// A failed request that delivered no error object of its own.
class ApiUnknownError : public std::runtime_error {
 public:
  explicit ApiUnknownError(std::string message);
  const std::string& message() const { return message_; }
  // Unknown error: "<message>" (the message as a JSON string).
  std::string toString() const { return what(); }

 private:
  std::string message_;
};

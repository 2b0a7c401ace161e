#pragma once

#include <optional>
#include <stdexcept>
#include <string>

// The subscription task came back with a status other than completed.
class FailedSubscribeError : public std::runtime_error {
 public:
  explicit FailedSubscribeError(std::optional<std::string> message = std::nullopt);
  const std::optional<std::string>& message() const { return message_; }
  // FailedSubscribeError, or FailedSubscribeError: "<message>" (the message as a JSON string).
  std::string toString() const { return what(); }

 private:
  std::optional<std::string> message_;
};

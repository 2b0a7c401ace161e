/*
 * Builds the exception text once, with the message quoted and escaped as JSON.
 */
#include "app/models/link/FailedSubscribeError.h"

#include "support/libs/json/JsonReader.h"

namespace {

std::string text(const std::optional<std::string>& message) {
  if (!message) return "FailedSubscribeError";
  return "FailedSubscribeError: " + Json(*message).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The base is initialized first, so text reads the message before it is moved into message_.
FailedSubscribeError::FailedSubscribeError(std::optional<std::string> message)
    : std::runtime_error(text(message)), message_(std::move(message)) {}

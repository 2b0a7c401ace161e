/*
 * Builds an exception whose what() quotes the message as a JSON string, while message_ keeps the
 * raw text.
 */
#include "app/models/link/ApiUnknownError.h"

#include "support/libs/json/JsonReader.h"

namespace {

std::string text(const std::string& message) {
  return "Unknown error: " + Json(message).dump(-1, ' ', false, Json::error_handler_t::replace);
}

}  // namespace

// The base is initialised first, so text() reads the message before it is moved away.
ApiUnknownError::ApiUnknownError(std::string message) : std::runtime_error(text(message)), message_(std::move(message)) {}

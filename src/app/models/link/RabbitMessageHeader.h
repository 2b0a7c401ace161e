#pragma once

#include "support/libs/time/Iso8601.h"

#include <optional>
#include <string>
#include <string_view>

// What the acceptance rules read of a message: its method, addressee, task method, time
// and the context's terminal. Read without building the order context, so a message for
// another display or one that a newer context replaces costs a scan of its text only.
struct RabbitMessageHeader {
  std::string method;
  std::string addresseeTerminalId;
  std::string addresseeComponent;
  std::string taskMethod;  // create_task only
  std::optional<Instant> createdAt;
  std::optional<std::string> contextTerminalId;

  bool isConfigUpdate() const;
  // A create_task with method vistel_update_context.
  bool isContext() const;

  // Within RabbitMessage::bodyLimits; a message that fails here fails RabbitMessage::fromBody
  // too, with the same error (JsonDecodeError).
  static RabbitMessageHeader fromBody(std::string_view body);
};

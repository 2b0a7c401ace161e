#pragma once

#include "app/models/context/AppContext.h"

#include <cstdint>
#include <optional>
#include <string>

// The terminals service's reply to the task call.
struct TaskResponse {
  static constexpr int64_t statusCompleted = 3;

  std::string id;
  std::string terminalId;
  std::string componentKey;
  int64_t relativeExpiration = 0;
  std::string method;
  std::optional<Json> payload;  // echoed task payload (an object), not used
  int64_t status = 0;
  std::optional<Json> result;  // the context when completed, else an error description
  std::string updatedAt;
  std::string createdAt;

  static TaskResponse fromJson(const JsonReader& json);
  Json toJson() const;
  std::string toLogString() const;

  bool isCompleted() const { return status == statusCompleted; }
  // The context carried by "result", or none when "result" is null. Throws
  // JsonDecodeError (path "result...") when it is not an order context.
  std::optional<AppContext> resultContext() const;
  // The error description of a failed task: none for null, a string as it is, the
  // "message" of an object that has one (none when that is null), else the JSON text.
  std::optional<std::string> errorMessage() const;
  bool operator==(const TaskResponse&) const = default;
};

#pragma once

#include "support/libs/time/Iso8601.h"
#include "app/models/context/AppContext.h"

#include <cstdint>
#include <optional>
#include <string>

// A task published by the POS plugin; "vistel_update_context" carries an order context.
struct CreateTaskData {
  static constexpr const char* updateContextMethod = "vistel_update_context";

  std::string id;
  std::string terminalId;    // addressee
  std::string componentKey;  // addressee component
  int64_t relativeExpiration = 0;
  std::string method;
  AppContext payload;
  std::optional<Instant> createdAt;  // orders the messages

  static CreateTaskData fromJson(const JsonReader& json);
  // "created_at" of a task object: absent, or an ISO 8601 date-time.
  static std::optional<Instant> readCreatedAt(const JsonReader& json);
  Json toJson() const;
  // The encoding with the context in its log form.
  Json toLogJson() const;
  bool isVistelUpdateContext() const { return method == updateContextMethod; }
  bool operator==(const CreateTaskData&) const = default;
};

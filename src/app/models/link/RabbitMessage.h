#pragma once

#include "app/models/link/CreateTaskData.h"
#include "app/models/link/UpdateConfigData.h"
#include "support/libs/json/JsonBodyParser.h"

#include <string>
#include <string_view>
#include <variant>

// One message from the display's queue.
struct RabbitMessage {
  static constexpr const char* createTaskMethod = "create_task";
  static constexpr const char* updateConfigMethod = "update_config";
  // Bounds for a message body; a real one is a few kilobytes.
  static constexpr JsonBodyLimits bodyLimits{4 * 1024 * 1024, 64, 1000};

  std::string method;
  // By method: create_task, update_config, anything else kept as the raw object.
  std::variant<CreateTaskData, UpdateConfigData, Json> data;

  static RabbitMessage fromJson(const JsonReader& json);
  // Parses and decodes a message body within bodyLimits; failures are JsonDecodeError.
  static RabbitMessage fromBody(std::string_view body);
  Json toJson() const;
  // The encoding with the settings PIN of a configuration update left out and the
  // guest's phone and card numbers of a context masked.
  std::string toLogString() const;

  bool isConfigUpdate() const { return method == updateConfigMethod; }
  bool isVistelUpdateContext() const;
  const CreateTaskData* createTask() const { return std::get_if<CreateTaskData>(&data); }
  const UpdateConfigData* updateConfig() const { return std::get_if<UpdateConfigData>(&data); }
  // The display the message is meant for; "" for other methods.
  std::string addresseeTerminalId() const;
  std::string addresseeComponent() const;
  bool operator==(const RabbitMessage&) const = default;
};

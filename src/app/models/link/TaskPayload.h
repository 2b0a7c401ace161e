#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// Who subscribes: this display's terminal id, device name and component.
struct TaskPayload {
  std::string terminalId;
  std::string deviceName;
  std::string componentKey;

  Json toJson() const;
  bool operator==(const TaskPayload&) const = default;
};

#pragma once

#include "app/models/link/TaskPayload.h"

#include <cstdint>
#include <string>

// Body of the task call (the subscription).
struct TaskData {
  std::string method;
  int64_t relativeExpiration = 0;
  TaskPayload payload;

  Json toJson() const;
  bool operator==(const TaskData&) const = default;
};

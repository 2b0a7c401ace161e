#pragma once

#include "support/libs/logger/LogLevel.h"

// A destination of printed log lines.
class LogOutput {
 public:
  virtual ~LogOutput() = default;
  virtual void output(const OutputEvent& event) = 0;
};

#pragma once

#include "support/libs/logger/LogOutput.h"

// The logger output that hands every log event to the log sender.
class LogSenderOutput : public LogOutput {
 public:
  void output(const OutputEvent& event) override;
};

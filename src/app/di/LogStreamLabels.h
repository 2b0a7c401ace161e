#pragma once

#include "app/services/diagnostics/ServiceLogSender.h"

// Where the log stream's labels come from in the running app: the terminal id of the link
// service and the context on screen, each read at the push (either may not be built yet).
class LogStreamLabels {
 public:
  static ServiceLogSender::LabelSource fromRegistry();
};

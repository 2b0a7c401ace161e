#pragma once

#include "support/libs/logger/LimitedFileOutput.h"
#include "support/libs/logger/LogOutput.h"

#include <functional>
#include <memory>
#include <vector>

// Builds and re-builds the registered logger and its outputs.
class LoggerSetup {
 public:
  // Registers the console cache, the file output when fileLogging is on, and the extra outputs.
  static void registerLogger(bool fileLogging, FileLimits limits = {},
                             std::vector<std::shared_ptr<LogOutput>> additionalListLogOutput = {});

  // Switches the file output at run time and replays the cached lines into the new console
  // cache and file, one every 10 ms. Does nothing when the file output already matches. The
  // outputs given at start-up are kept, so log shipping goes on after a switch, but they do
  // not see the replay: those lines reached them when they were first written.
  static void updateLogger(bool fileLogging, std::function<void()> replayed = {});
};

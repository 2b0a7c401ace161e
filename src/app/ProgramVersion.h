#pragma once

#include <string>

// The answer to --version of the display and of its command-line tool.
class ProgramVersion {
 public:
  // "<program> <version label>", then the build number and the Qt version (run time, and the
  // one it was built with when they differ), one per line.
  static std::string text(const std::string& program);
};

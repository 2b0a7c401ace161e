#pragma once

#include <iosfwd>
#include <optional>

// The display's own command-line options. Only a first argument that starts with "--" (or
// is "-h") is an option; anything else is the launch payload, and single-dash arguments
// stay Qt's ("-platform offscreen").
class LaunchOptions {
 public:
  static constexpr int exitUsage = 2;
  // Another display runs on this home.
  static constexpr int exitAlreadyRunning = 3;

  // The exit code when the arguments ask for an answer instead of a start (--help,
  // --version, an unknown option), else nothing. Runs before any window or service exists.
  static std::optional<int> answer(int argc, const char* const* argv, std::ostream& out, std::ostream& err);
  static void printUsage(std::ostream& out);
};

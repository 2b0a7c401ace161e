#pragma once

#include <iosfwd>
#include <string>
#include <vector>

// Exit codes of guest-display-cli.
enum CliExit { cliOk = 0, cliUsage = 1, cliDecodeError = 2 };

// Input and output of one command run.
struct CliIo {
  std::string input;  // all of stdin
  std::ostream& out;
  std::ostream& err;
};

// One subcommand. Adding a command is one function and one entry in cliCommands().
struct CliCommand {
  const char* name;
  const char* summary;
  int (*run)(CliIo& io);
};

const std::vector<CliCommand>& cliCommands();

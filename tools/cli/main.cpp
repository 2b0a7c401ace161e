// guest-display-cli <command>: support tool for service staff and POS plugin authors.
#include "app/ProgramVersion.h"
#include "tools/cli/BrandLintCommand.h"
#include "tools/cli/BrandingCommands.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/RenderCommand.h"

#include <cstdio>
#include <cstring>
#include <iostream>
#include <sstream>
#include <string>

namespace {

// More than any accepted input; the decoders reject what is larger than their own limit.
constexpr size_t maxInputBytes = 64 * 1024 * 1024;

// Collects stdin into input. False means a read error or more than maxInputBytes; input may then
// hold the part read so far, so the caller must not decode it.
bool readStdin(std::string& input) {
  char buffer[65536];
  size_t count;
  while ((count = std::fread(buffer, 1, sizeof buffer, stdin)) > 0) {
    // Tested before the append, so input never grows past the limit: exactly 67108864 bytes pass,
    // one more is refused.
    if (input.size() + count > maxInputBytes) return false;
    input.append(buffer, count);
  }
  // fread returns 0 both at the end of input and on an error; only ferror tells them apart.
  return !std::ferror(stdin);
}

constexpr const char* kExitCodes = "exit codes: 0 done, 1 usage error, 2 the input does not decode\n";

void printCommands(std::ostream& out) {
  for (const auto& command : cliCommands()) out << "  " << command.name << "  " << command.summary << '\n';
  printBrandingUsage(out);
  printRenderUsage(out);
  printBrandLintUsage(out);
}

int usage(std::ostream& out, int code) {
  out << "usage: guest-display-cli <command> < input\n       guest-display-cli --help | --version\n\ncommands:\n";
  printCommands(out);
  out << '\n' << kExitCodes;
  return code;
}

// One command's own usage: its entries of the command listing (a line that starts with its
// name, and the indented lines that go on from it), under "usage: guest-display-cli".
std::string commandUsage(const std::string& name) {
  for (const auto& command : cliCommands())
    if (name == command.name)
      return "usage: guest-display-cli " + name + " < input\n\n" + command.summary + "\n\n" + kExitCodes;
  std::ostringstream listing;
  printCommands(listing);
  const std::string prefix = "usage: guest-display-cli ";
  const std::string shift(prefix.size() - 2, ' ');
  std::string usage;
  bool inside = false;
  std::istringstream lines(listing.str());
  for (std::string line; std::getline(lines, line);) {
    if (line.rfind("  " + name + ' ', 0) == 0) {
      inside = true;
      usage += prefix + line.substr(2) + '\n';
    } else if (inside && line.rfind("   ", 0) == 0) {
      // Lines that go on with the arguments move with them; the description column stays.
      const bool description = line.find_first_not_of(' ') >= 40;
      usage += (description ? std::string() : shift) + line + '\n';
    } else {
      inside = false;
    }
  }
  return usage.empty() ? usage : usage + '\n' + kExitCodes;
}

// "<command> --help" (anywhere after the command, or -h right after it).
bool asksForHelp(int argc, char** argv) {
  if (argc >= 3 && std::strcmp(argv[2], "-h") == 0) return true;
  for (int i = 2; i < argc; ++i)
    if (std::strcmp(argv[i], "--help") == 0) return true;
  return false;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << ProgramVersion::text("guest-display-cli");
    return cliOk;
  }
  if (asksForHelp(argc, argv)) {
    const std::string text = commandUsage(argv[1]);
    if (text.empty()) {
      std::cerr << "unknown command: " << argv[1] << "\n\n";
      return usage(std::cerr, cliUsage);
    }
    std::cout << text;
    return cliOk;
  }
  if (const int code = runBrandingCommand(argc, argv, std::cout, std::cerr); code >= 0) return code;
  if (const int code = runRenderCommand(argc, argv, std::cout, std::cerr); code >= 0) return code;
  if (const int code = runBrandLintCommand(argc, argv, std::cout, std::cerr); code >= 0) return code;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return usage(std::cout, cliOk);
  if (argc != 2) return usage(std::cerr, cliUsage);
  for (const auto& command : cliCommands()) {
    if (std::strcmp(argv[1], command.name) != 0) continue;
    CliIo io{{}, std::cout, std::cerr};
    if (!readStdin(io.input)) {
      std::cerr << "decode error: cannot read stdin, or it holds more than " << maxInputBytes << " bytes\n";
      return cliDecodeError;
    }
    return command.run(io);
  }
  std::cerr << "unknown command: " << argv[1] << "\n\n";
  return usage(std::cerr, cliUsage);
}

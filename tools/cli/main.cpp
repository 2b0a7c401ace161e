// guest-display-cli <command>: support tool for service staff and POS plugin authors.
#include "app/ProgramVersion.h"
#include "tools/cli/BrandLintCommand.h"
#include "tools/cli/BrandingCommands.h"
#include "tools/cli/CliCommands.h"
#include "tools/cli/RenderCommand.h"

#include <cstdio>
#include <cstring>
#include <iostream>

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

int usage(std::ostream& out, int code) {
  out << "usage: guest-display-cli <command> < input\n       guest-display-cli --help | --version\n\ncommands:\n";
  for (const auto& command : cliCommands()) out << "  " << command.name << "  " << command.summary << '\n';
  printBrandingUsage(out);
  printRenderUsage(out);
  printBrandLintUsage(out);
  out << "\nexit codes: 0 done, 1 usage error, 2 the input does not decode\n";
  return code;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 2 && std::strcmp(argv[1], "--version") == 0) {
    std::cout << ProgramVersion::text("guest-display-cli");
    return cliOk;
  }
  // Each group gets the whole argv and answers with a negative code to pass it on, so these calls
  // must come before the argc checks below.
  if (const int code = runBrandingCommand(argc, argv, std::cout, std::cerr); code >= 0) return code;
  if (const int code = runRenderCommand(argc, argv, std::cout, std::cerr); code >= 0) return code;
  if (const int code = runBrandLintCommand(argc, argv, std::cout, std::cerr); code >= 0) return code;
  if (argc == 2 && (std::strcmp(argv[1], "--help") == 0 || std::strcmp(argv[1], "-h") == 0)) return usage(std::cout, cliOk);
  // Commands from cliCommands() take their input from stdin and nothing but their name from argv.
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

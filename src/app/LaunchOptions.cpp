/*
 * Decides from the first argument alone whether the program prints an answer and ends or goes on
 * to start, with the help request and the unknown option sharing one usage text.
 */
#include "app/LaunchOptions.h"

#include "app/ProgramVersion.h"

#include <ostream>
#include <string_view>

namespace {

// A raw string, printed exactly as laid out here; it ends at the first closing parenthesis
// followed by a quote, so the text must not contain that pair. The exit codes 2 and 3 are written
// out by hand and have to change together with exitUsage and exitAlreadyRunning.
constexpr std::string_view kUsage = R"(usage: guest-display [LAUNCH-PAYLOAD]
       guest-display --help | --version

Shows the order of the paired POS terminal full screen, on the screen facing the guest.

LAUNCH-PAYLOAD  the pairing as the POS plugin passes it: one JSON object with "connection"
                and "terminal_info" (the shell may split it into several arguments). It
                replaces the stored pairing. Without it the stored pairing is used, and
                without one the display asks for a pairing code.

options:
  -h, --help     print this text and exit
  -v, --version  print the version, the build number and the Qt version and exit

environment:
  GUEST_DISPLAY_CONFIG    the deployment settings file to read (see files)
  GUEST_DISPLAY_SCREEN    the output to show on when several screens are attached
                          (for example HDMI-1; wins over "screen" in the settings file)
  GUEST_DISPLAY_HOME      one folder for the settings store, documents, image cache and keys
  GUEST_DISPLAY_SNAPSHOT  a PNG file that the screen is saved to every 2 seconds
  QT_QPA_PLATFORM         the Qt platform: wayland, xcb, or offscreen without a display

files:
  deployment settings (hosts, credentials), the first that exists of:
    $GUEST_DISPLAY_CONFIG
    guest-display.json beside the program
    $XDG_CONFIG_HOME/guest-display/guest-display.json  (~/.config when unset)
    /etc/guest-display/guest-display.json
  ~/.config/guest-display/settings.ini                the pairing and the service switches
  ~/.config/guest-display/guest-display.lock          held while a display runs on this home
  ~/.local/share/guest-display/documents/app_logs.txt the log file, when switched on in the
                                                      service screen
  The log says which settings file was used.

signals: SIGINT, SIGTERM and SIGHUP end the display as closing it does; SIGUSR1, SIGUSR2,
  SIGALRM and SIGPIPE are logged and ignored.

exit status: 0 after the window closes or for --help and --version, 2 for an unknown option,
3 when a display runs on this home already (the running one is left alone)
)";

}  // namespace

void LaunchOptions::printUsage(std::ostream& out) {
  out << kUsage;
}

std::optional<int> LaunchOptions::answer(int argc, const char* const* argv, std::ostream& out, std::ostream& err) {
  // Guards the read of argv[1]: with the program name alone there is nothing to answer.
  if (argc < 2) return std::nullopt;
  const std::string_view first = argv[1];
  // The whole argument must match: --helpme is not help and ends as an unknown option.
  if (first == "--help" || first == "-h") {
    printUsage(out);
    return 0;
  }
  if (first == "--version" || first == "-v") {
    out << ProgramVersion::text("guest-display");
    return 0;
  }
  // Other single-dash arguments are Qt's own (-platform, -style, ...).
  if (!first.starts_with("--")) return std::nullopt;
  // Reached by --foo, for example, while -platform or a payload starting with a brace has already
  // returned. It goes to err, so standard output carries only answers that were asked for.
  err << "guest-display: unknown option " << first << "\n\n";
  printUsage(err);
  return exitUsage;
}

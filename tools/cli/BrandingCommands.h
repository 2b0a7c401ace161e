#pragma once

#include <iosfwd>

// Branding checks for brand designers, run before a configuration ships:
//   effective-design --build-config FILE [--preset P] [--theme T]
//   translate --build-config FILE KEY
//   translate --build-config FILE pluralBonus COUNT
// Returns the exit code, or -1 when argv names none of these commands.
int runBrandingCommand(int argc, char** argv, std::ostream& out, std::ostream& err);

// Usage lines of the branding commands.
void printBrandingUsage(std::ostream& out);

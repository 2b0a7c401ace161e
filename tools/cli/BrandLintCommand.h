#pragma once

#include <ostream>

// guest-display-cli lint-brand and gallery: draw a brand in every state, preset and theme it
// can show and check what the guest would read. Returns -1 when argv is neither command.
int runBrandLintCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
void printBrandLintUsage(std::ostream& out);

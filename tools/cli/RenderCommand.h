#pragma once

#include <ostream>

// guest-display-cli render: draws the home screen for a context offscreen and writes a
// PNG (and the visible elements as JSON). Returns -1 when argv is not this command.
int runRenderCommand(int argc, char** argv, std::ostream& out, std::ostream& err);
void printRenderUsage(std::ostream& out);

#include "support/libs/logger/LimitedConsoleOutput.h"

#include <cmath>

LimitedConsoleOutput::LimitedConsoleOutput(int maxSize, double trimFraction)
    : maxSize_(maxSize), trimTo_(static_cast<int>(std::lround(maxSize * (1.0 - trimFraction)))) {}

void LimitedConsoleOutput::output(const OutputEvent& event) {
  events_.push_back(event);
  if (static_cast<int>(events_.size()) > maxSize_) {
    while (static_cast<int>(events_.size()) > trimTo_) events_.pop_front();
  }
}

std::vector<OutputEvent> LimitedConsoleOutput::getCash() const {
  return {events_.begin(), events_.end()};
}

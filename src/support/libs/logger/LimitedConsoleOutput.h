#pragma once

#include "support/libs/logger/LogOutput.h"

#include <deque>
#include <vector>

// In-memory cache of the latest printed events; feeds the log viewer.
class LimitedConsoleOutput : public LogOutput {
 public:
  explicit LimitedConsoleOutput(int maxSize = 1000, double trimFraction = 0.1);

  void output(const OutputEvent& event) override;
  std::vector<OutputEvent> getCash() const;
  int size() const { return static_cast<int>(events_.size()); }
  int maxSize() const { return maxSize_; }

 private:
  int maxSize_;
  int trimTo_;
  std::deque<OutputEvent> events_;
};

#pragma once

#include "support/libs/logger/LogOutput.h"

#include <deque>
#include <vector>

// In-memory cache of the latest printed events; feeds the log viewer. Bounded in events
// and in bytes: a thousand entries of the longest kind would otherwise hold tens of
// megabytes.
class LimitedConsoleOutput : public LogOutput {
 public:
  static constexpr qsizetype defaultMaxBytes = 2 * 1024 * 1024;

  explicit LimitedConsoleOutput(int maxSize = 1000, double trimFraction = 0.1, qsizetype maxBytes = defaultMaxBytes);

  void output(const OutputEvent& event) override;
  std::vector<OutputEvent> getCash() const;
  int size() const { return static_cast<int>(events_.size()); }
  int maxSize() const { return maxSize_; }
  // Bytes of text the cached events hold (printed lines, messages and errors).
  qsizetype bytes() const { return bytes_; }
  qsizetype maxBytes() const { return maxBytes_; }

  static qsizetype bytesOf(const OutputEvent& event);

 private:
  void dropOldest();

  int maxSize_;
  int trimTo_;
  qsizetype maxBytes_;
  qsizetype bytes_ = 0;
  std::deque<OutputEvent> events_;
};

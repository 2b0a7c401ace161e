/*
 * Keeps recent log events in a queue: output adds at the back and trims from the front, first by
 * count and then by bytes. bytes_ has to change together with events_, so removal goes through
 * dropOldest.
 */
#include "support/libs/logger/LimitedConsoleOutput.h"

#include <cmath>

LimitedConsoleOutput::LimitedConsoleOutput(int maxSize, double trimFraction, qsizetype maxBytes)
    : maxSize_(maxSize), trimTo_(static_cast<int>(std::lround(maxSize * (1.0 - trimFraction)))), maxBytes_(maxBytes) {}

qsizetype LimitedConsoleOutput::bytesOf(const OutputEvent& event) {
  qsizetype chars = event.origin.message.size() + (event.origin.error ? event.origin.error->size() : 0);
  for (const QString& line : event.lines) chars += line.size();
  return chars * qsizetype(sizeof(QChar));
}

void LimitedConsoleOutput::dropOldest() {
  bytes_ -= bytesOf(events_.front());
  events_.pop_front();
}

void LimitedConsoleOutput::output(const OutputEvent& event) {
  events_.push_back(event);
  bytes_ += bytesOf(event);
  // With the defaults, event 1001 trims the queue to 900, so the next events fit without trimming.
  if (static_cast<int>(events_.size()) > maxSize_) {
    while (static_cast<int>(events_.size()) > trimTo_) dropOldest();
  }
  // The newest event always stays, whatever its size.
  while (bytes_ > maxBytes_ && events_.size() > 1) dropOldest();
}

std::vector<OutputEvent> LimitedConsoleOutput::getCash() const {
  return {events_.begin(), events_.end()};
}

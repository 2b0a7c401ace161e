#pragma once

#include "support/utils/Clock.h"

#include <QDateTime>
#include <chrono>
#include <optional>

// Counts failed attempts in a row and refuses further ones for a while once too many
// failed: the guessing limit of the settings PIN and of the pairing code.
class FailureLockout {
 public:
  FailureLockout(Clock& clock, int maxFailures, std::chrono::seconds lockout)
      : clock_(clock), maxFailures_(maxFailures), lockout_(lockout) {}

  bool isLocked() const;
  // Whole seconds until attempts are taken again (rounded up); 0 when not locked.
  int remainingSeconds() const;
  int failures() const { return failures_; }
  // One more failure in a row; the last one allowed locks and starts the count again.
  // True when this failure locked.
  bool fail();
  void succeed() { failures_ = 0; }
  // Locks for this long whatever the count (the server asked to wait), unless a longer
  // lock runs already.
  void lockFor(std::chrono::seconds duration);

 private:
  Clock& clock_;
  const int maxFailures_;
  const std::chrono::seconds lockout_;
  int failures_ = 0;
  std::optional<QDateTime> lockedUntil_;
};

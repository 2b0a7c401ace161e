/*
 * Tracks consecutive failures and a lock that ends by itself once the clock reaches lockedUntil_.
 */
#include "app/services/pairing/FailureLockout.h"

bool FailureLockout::isLocked() const {
  return lockedUntil_ && clock_.now() < *lockedUntil_;
}

int FailureLockout::remainingSeconds() const {
  if (!isLocked()) return 0;
  const qint64 ms = clock_.now().msecsTo(*lockedUntil_);
  // Rounds up: 1 ms left gives 1000 / 1000 = 1, and 1001 ms gives 2.
  return static_cast<int>((ms + 999) / 1000);
}

bool FailureLockout::fail() {
  if (++failures_ < maxFailures_) return false;
  failures_ = 0;
  lockedUntil_ = clock_.now().addSecs(lockout_.count());
  return true;
}

void FailureLockout::lockFor(std::chrono::seconds duration) {
  const QDateTime until = clock_.now().addSecs(duration.count());
  if (!isLocked() || *lockedUntil_ < until) lockedUntil_ = until;
}

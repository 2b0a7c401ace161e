#pragma once

#include "support/utils/Clock.h"

#include <QString>
#include <chrono>
#include <optional>

class ToolsStorage;

// Counts failed attempts in a row and refuses further ones for a while once too many
// failed: the guessing limit of the settings PIN and of the pairing code. Spans are
// measured on the steady clock, so setting the wall clock neither stretches nor lifts a
// lock. With a store and a key, the count and the lock outlive a restart.
class FailureLockout {
 public:
  FailureLockout(Clock& clock, int maxFailures, std::chrono::seconds lockout, ToolsStorage* storage = nullptr,
                 QString storageKey = {});

  bool isLocked() const;
  // Whole seconds until attempts are taken again (rounded up); 0 when not locked.
  int remainingSeconds() const;
  int failures() const { return failures_; }
  // One more failure in a row; the last one allowed locks and starts the count again.
  // True when this failure locked.
  bool fail();
  void succeed();
  // Locks for this long whatever the count (the server asked to wait), unless a longer
  // lock runs already.
  void lockFor(std::chrono::seconds duration);

  // The stored form: "failures steadyUntilMs wallUntilMs durationSeconds" (no lock: "failures").
  QString stored() const;
  // A lock read back after a restart: on the steady clock when it is the same boot (the lock
  // cannot have more left than its duration), else by the wall clock, capped at its duration.
  void restore(const QString& stored);

 private:
  void lock(std::chrono::seconds duration);
  void save() const;

  Clock& clock_;
  const int maxFailures_;
  const std::chrono::seconds lockout_;
  ToolsStorage* storage_;
  const QString storageKey_;
  int failures_ = 0;
  std::optional<SteadyTime> lockedUntil_;
  std::chrono::seconds lockedFor_{0};
};

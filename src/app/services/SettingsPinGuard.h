#pragma once

#include "support/utils/Clock.h"

#include <QDateTime>
#include <QString>
#include <chrono>
#include <optional>

// Checks a typed settings PIN against the terminal's and limits guessing: after five wrong
// four-digit PINs in a row every attempt is refused for 30 s. The count lives here, not in
// the dialog, so closing and reopening the dialog does not reset it.
class SettingsPinGuard {
 public:
  static constexpr int kMaxFailures = 5;
  static constexpr std::chrono::seconds kLockout{30};
  static constexpr int kPinLength = 4;

  enum class Outcome {
    Accepted,  // the PIN is right; the count of wrong ones starts again
    Rejected,  // wrong, or not four digits
    Locked,    // refused unchecked: too many wrong PINs (also the answer to the fifth)
  };

  explicit SettingsPinGuard(Clock& clock = Clock::current()) : clock_(clock) {}

  Outcome check(const QString& entered);
  bool isLocked() const;
  // Whole seconds until attempts are taken again (rounded up); 0 when not locked.
  int remainingSeconds() const;
  int failures() const { return failures_; }

 private:
  static bool sameText(const QString& a, const QString& b);

  Clock& clock_;
  int failures_ = 0;
  std::optional<QDateTime> lockedUntil_;
};

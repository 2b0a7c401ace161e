#pragma once

#include "app/services/pairing/FailureLockout.h"
#include "support/utils/Clock.h"

#include <QString>
#include <chrono>

class ToolsStorage;

// Guards the settings and debug paths with the settings PIN and limits guessing: after
// five wrong four-digit PINs in a row every attempt is refused for 30 s. The count lives
// here, not in the dialog, so closing and reopening the dialog does not reset it.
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

  // How the settings path starts.
  enum class Access {
    Open,     // the terminal set an empty PIN on purpose
    AskPin,   // the PIN dialog first
    Refused,  // no PIN exists at all: staff surfaces stay closed
  };

  // With a store, the count and the lock outlive a restart.
  explicit SettingsPinGuard(Clock& clock = Clock::current(), ToolsStorage* storage = nullptr);

  Access access() const;
  // The notice of a refused path; it names the settings that are missing.
  static QString missingPinNotice();

  Outcome check(const QString& entered);
  bool isLocked() const { return lockout_.isLocked(); }
  // Whole seconds until attempts are taken again (rounded up); 0 when not locked.
  int remainingSeconds() const { return lockout_.remainingSeconds(); }
  int failures() const { return lockout_.failures(); }

 private:
  static bool sameText(const QString& a, const QString& b);

  FailureLockout lockout_;
};

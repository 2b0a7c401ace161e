#pragma once

#include "app/services/pairing/FailureLockout.h"
#include "support/utils/Clock.h"

#include <QString>
#include <chrono>
#include <optional>

class ToolsStorage;

// Keeps pairing codes from being guessed through the display: after five wrong codes in a
// row code entry is refused for 30 s, and when the payloads service answers 429 it is
// refused for as long as the service asks. Lives in the registry, so reopening the pairing
// dialog does not reset it.
class PairingCodeGuard {
 public:
  static constexpr int kMaxFailures = 5;
  static constexpr std::chrono::seconds kLockout{30};
  // A service's wait beyond an hour is taken as an hour; none or an unreadable one as 30 s.
  static constexpr std::chrono::seconds kMaxServerWait{3600};
  // What the code field takes: codes are a few characters; 200,000 pasted ones would be
  // laid out and sent all the same.
  static constexpr int kMaxCodeLength = 64;

  enum class Reason {
    WrongCodes,  // too many wrong codes typed here
    Server,      // the payloads service asked to wait
  };

  // With a store, the count and the lock outlive a restart.
  explicit PairingCodeGuard(Clock& clock = Clock::current(), ToolsStorage* storage = nullptr);

  bool isLocked() const { return lockout_.isLocked(); }
  int remainingSeconds() const { return lockout_.remainingSeconds(); }
  Reason reason() const { return reason_; }
  int failures() const { return lockout_.failures(); }

  void rightCode() { lockout_.succeed(); }
  // True when this wrong code locked code entry.
  bool wrongCode();
  // The service's 429 with its Retry-After header value (whole seconds), when it sent one.
  void serverThrottled(const std::optional<QString>& retryAfter);
  // Retry-After as a wait from 1 s to an hour; the default lockout when absent or unreadable
  // (an HTTP date included).
  static std::chrono::seconds serverWait(const std::optional<QString>& retryAfter);

 private:
  FailureLockout lockout_;
  Reason reason_ = Reason::WrongCodes;
};

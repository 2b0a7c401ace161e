#pragma once

#include "support/utils/Clock.h"
#include "support/utils/Future.h"

#include <QString>
#include <functional>
#include <variant>

// The home screen's check after its first frame: without a pairing it asks for one;
// otherwise it makes sure a token exists, connects and subscribes.
class StartupCheck {
 public:
  using Done = std::monostate;
  // Without a screen a failed check retries by itself after the time the retry alert
  // would press its own button.
  static constexpr std::chrono::seconds kSelfRetry{10};

  explicit StartupCheck(Clock& clock = Clock::current()) : clock_(clock) {}

  Future<Done> run();

 private:
  void fail(const QString& what, std::exception_ptr error, Promise<Done> done);
  void connectAndSubscribe(Promise<Done> done);

  Clock& clock_;
  std::unique_ptr<ClockTimer> retry_;
};

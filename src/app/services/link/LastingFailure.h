#pragma once

#include "support/utils/Clock.h"

#include <chrono>
#include <optional>

// How long a link failure has lasted without a success in between, on the steady clock: the
// rule that turns a failure that does not heal into an alert (failed renewals, reconnects
// that keep failing). Setting the wall clock neither hastens nor delays the alert.
class LastingFailure {
 public:
  static constexpr std::chrono::minutes kAlertAfter{60};

  explicit LastingFailure(Clock& clock) : clock_(clock) {}

  // One more failure; the first starts the span.
  void fail() {
    if (!since_) since_ = clock_.steadyNow();
  }
  void clear() { since_.reset(); }
  bool isFailing() const { return since_.has_value(); }
  std::chrono::minutes lasted() const {
    return since_ ? std::chrono::duration_cast<std::chrono::minutes>(clock_.steadyNow() - *since_) : std::chrono::minutes(0);
  }
  bool isDueForAlert() const { return since_ && lasted() >= kAlertAfter; }

 private:
  Clock& clock_;
  std::optional<SteadyTime> since_;
};

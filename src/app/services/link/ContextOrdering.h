#pragma once

#include "support/libs/time/Iso8601.h"

#include <chrono>
#include <functional>
#include <optional>

// Puts the order contexts in the order of their "created_at", so that a stale or
// reordered delivery never replaces a newer context, without letting the POS clock hold
// the screen: the reference instant never lies beyond the display's own clock, and when
// the POS clock is set back its contexts, in order among themselves and as far apart as
// the time between them, are applied again after kClockStepHold.
class ContextOrdering {
 public:
  using SteadyTime = std::chrono::steady_clock::time_point;
  struct Clocks {
    std::function<Instant()> wall;  // the display's clock, as shown
    std::function<SteadyTime()> steady;
  };

  static constexpr std::chrono::seconds kFutureLimit{300};
  static constexpr std::chrono::seconds kReorderTolerance{10};
  static constexpr std::chrono::seconds kClockStepHold{10};
  // How far the spacing of a set-back clock's contexts may stray from their arrivals'.
  static constexpr std::chrono::seconds kStepJitter{2};

  enum class Verdict { Apply, ApplyUnsorted, ApplyAfterClockStep, ApplyWithoutTime, DropFromFuture, DropOld };
  struct Decision {
    Verdict verdict = Verdict::Apply;
    std::optional<Instant> reference;  // what the context was compared with
    Instant now;
    std::chrono::milliseconds behind{0};  // how far it lies before the reference
    // The reference lay beyond the future limit and was forgotten first.
    std::optional<Instant> forgottenReference;
    bool applies() const { return verdict != Verdict::DropFromFuture && verdict != Verdict::DropOld; }
  };
  // What apply() changes, so that an apply can be taken back.
  struct State {
    std::optional<Instant> reference;
    struct Streak {
      SteadyTime firstSteady;
      Instant first;
      Instant last;
    };
    std::optional<Streak> held;  // contexts dropped as old in a row
  };

  explicit ContextOrdering(Clocks clocks = systemClocks());
  static Clocks systemClocks();

  // Judges a context; a drop is remembered (it may be the start of a clock step).
  Decision decide(const std::optional<Instant>& createdAt);
  // The context judged last was applied.
  void apply(const std::optional<Instant>& createdAt);

  const std::optional<Instant>& reference() const { return state_.reference; }
  const State& state() const { return state_; }
  void restore(State state) { state_ = std::move(state); }

 private:
  bool continuesHeldStreak(Instant createdAt, SteadyTime steady) const;

  Clocks clocks_;
  State state_;
};

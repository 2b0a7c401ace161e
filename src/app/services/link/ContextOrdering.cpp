/*
 * Decides whether an order context may replace the one on screen by comparing its creation time
 * with that of the last applied one. The caller asks decide() first and calls apply() only if the
 * context was really applied, because apply() moves the reference and ends the streak of dropped
 * contexts.
 */
#include "app/services/link/ContextOrdering.h"

using namespace std::chrono;

ContextOrdering::ContextOrdering(Clocks clocks) : clocks_(std::move(clocks)) {}

ContextOrdering::Clocks ContextOrdering::systemClocks() {
  // The steady clock is unaffected by changes to the display's time, so it can measure how far
  // apart contexts arrive.
  return {[] { return floor<microseconds>(system_clock::now()); }, [] { return steady_clock::now(); }};
}

bool ContextOrdering::continuesHeldStreak(Instant createdAt, SteadyTime steady) const {
  if (!state_.held || createdAt < state_.held->last) return false;
  // A POS clock set back keeps running: its contexts lie as far apart as they arrive. A
  // burst of stale deliveries does not.
  const auto written = createdAt - state_.held->first;
  const auto arrived = duration_cast<microseconds>(steady - state_.held->firstSteady);
  // Written 5 s apart and arriving 6 s apart leaves a gap of 1 s, and the streak goes on; written
  // 60 s apart but arriving within 1 s leaves 59 s, and it does not.
  const auto gap = written > arrived ? written - arrived : arrived - written;
  return gap <= kStepJitter;
}

ContextOrdering::Decision ContextOrdering::decide(const std::optional<Instant>& createdAt) {
  Decision decision;
  decision.now = clocks_.wall();
  const Instant futureLimit = decision.now + kFutureLimit;
  if (state_.reference && *state_.reference > futureLimit) {
    decision.forgottenReference = state_.reference;
    state_.reference.reset();
  }
  decision.reference = state_.reference;
  if (!createdAt) {
    decision.verdict = Verdict::ApplyWithoutTime;
    return decision;
  }
  if (*createdAt > futureLimit) {
    decision.verdict = Verdict::DropFromFuture;
    return decision;
  }
  if (!state_.reference || *createdAt >= *state_.reference) {
    decision.verdict = Verdict::Apply;
    return decision;
  }
  decision.behind = duration_cast<milliseconds>(*state_.reference - *createdAt);
  if (decision.behind <= kReorderTolerance) {
    decision.verdict = Verdict::ApplyUnsorted;
    return decision;
  }
  const SteadyTime steady = clocks_.steady();
  if (continuesHeldStreak(*createdAt, steady)) {
    // With fitting contexts at 0, 4, 8 and 11 s, the first three are dropped and the fourth is
    // applied.
    if (steady - state_.held->firstSteady >= kClockStepHold) {
      decision.verdict = Verdict::ApplyAfterClockStep;
      return decision;
    }
    state_.held->last = *createdAt;
  } else {
    // The context does not fit the streak, so the waiting time starts again from it.
    state_.held = State::Streak{steady, *createdAt, *createdAt};
  }
  decision.verdict = Verdict::DropOld;
  return decision;
}

void ContextOrdering::apply(const std::optional<Instant>& createdAt) {
  state_.held.reset();
  if (!createdAt) {
    state_.reference.reset();
    return;
  }
  // A context from ahead of the display's clock must not hold back the ones after it.
  state_.reference = std::min(*createdAt, clocks_.wall() + kReorderTolerance);
}

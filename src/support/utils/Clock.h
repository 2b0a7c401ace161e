#pragma once

#include <QDateTime>
#include <chrono>
#include <functional>
#include <memory>

// A timer handed out by a Clock. Destroying it cancels it.
class ClockTimer {
 public:
  virtual ~ClockTimer() = default;
  virtual void cancel() = 0;
  virtual bool isActive() const = 0;
};

// A point on the steady clock: it never steps when the wall clock is set, so spans
// (lockouts, renewals, alerts, retries) are measured on it. Comparable across the
// processes of one boot.
using SteadyTime = std::chrono::steady_clock::time_point;

// The local clock and the timers that go with it. Services take one so that tests can
// run an hour of timers in milliseconds and step the wall clock (ManualClock). now() is
// for what is shown and logged; spans are measured with steadyNow(), and timers run on
// the steady clock too.
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  virtual SteadyTime steadyNow() const = 0;
  virtual std::unique_ptr<ClockTimer> singleShot(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
  virtual std::unique_ptr<ClockTimer> periodic(std::chrono::milliseconds period, std::function<void()> callback) = 0;

  // The process-wide clock: the real one unless a test installed another.
  static Clock& current();
  static void install(std::shared_ptr<Clock> clock);
};

// Wall clock, steady clock and QTimer (whose timers run on the monotonic clock).
class SystemClock : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
  SteadyTime steadyNow() const override { return std::chrono::steady_clock::now(); }
  std::unique_ptr<ClockTimer> singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override;
  std::unique_ptr<ClockTimer> periodic(std::chrono::milliseconds period, std::function<void()> callback) override;
};

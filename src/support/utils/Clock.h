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

// The local clock and the timers that go with it. Services take one so that tests can
// run an hour of timers in milliseconds (ManualClock).
class Clock {
 public:
  virtual ~Clock() = default;
  virtual QDateTime now() const = 0;
  virtual std::unique_ptr<ClockTimer> singleShot(std::chrono::milliseconds delay, std::function<void()> callback) = 0;
  virtual std::unique_ptr<ClockTimer> periodic(std::chrono::milliseconds period, std::function<void()> callback) = 0;

  // The process-wide clock: the real one unless a test installed another.
  static Clock& current();
  static void install(std::shared_ptr<Clock> clock);
};

// Wall clock and QTimer.
class SystemClock : public Clock {
 public:
  QDateTime now() const override { return QDateTime::currentDateTime(); }
  std::unique_ptr<ClockTimer> singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override;
  std::unique_ptr<ClockTimer> periodic(std::chrono::milliseconds period, std::function<void()> callback) override;
};

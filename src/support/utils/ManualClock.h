#pragma once

#include "support/utils/Clock.h"

#include <map>

// A clock that moves only when told to; due timers fire in deadline order during advance().
// advance() moves the wall and the steady clock together; setNow() and stepWall() set the
// wall clock only, as an operator or a time service does, and leave timers and spans alone.
class ManualClock : public Clock, public std::enable_shared_from_this<ManualClock> {
 public:
  explicit ManualClock(QDateTime start = QDateTime(QDate(2026, 1, 1), QTime(12, 0)));

  QDateTime now() const override { return now_; }
  SteadyTime steadyNow() const override { return steady_; }
  std::unique_ptr<ClockTimer> singleShot(std::chrono::milliseconds delay, std::function<void()> callback) override;
  std::unique_ptr<ClockTimer> periodic(std::chrono::milliseconds period, std::function<void()> callback) override;

  void advance(std::chrono::milliseconds by);
  void setNow(const QDateTime& now) { now_ = now; }
  void stepWall(std::chrono::milliseconds by) { now_ = now_.addMSecs(by.count()); }
  int activeTimers() const { return static_cast<int>(timers_.size()); }

 private:
  struct Entry {
    SteadyTime due;
    // Zero marks a single shot, which is erased when it fires.
    std::chrono::milliseconds period{0};
    std::function<void()> callback;
  };
  friend class ManualClockTimer;

  std::unique_ptr<ClockTimer> add(std::chrono::milliseconds delay, std::chrono::milliseconds period, std::function<void()> callback);
  void moveTo(SteadyTime time);

  QDateTime now_;
  // Far from the epoch, as a real steady clock is some time after boot.
  SteadyTime steady_ = SteadyTime(std::chrono::hours(1000));
  int nextId_ = 1;
  std::map<int, Entry> timers_;
};

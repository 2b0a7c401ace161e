/*
 * Runs timers on simulated time: entries wait in a map keyed by id, while callers hold handles
 * with that id and a weak reference to the clock. Cancelling erases the entry. Advancing steps
 * time to each due entry in turn and runs its callback.
 */
#include "support/utils/ManualClock.h"

class ManualClockTimer : public ClockTimer {
 public:
  ManualClockTimer(std::weak_ptr<ManualClock> clock, int id) : clock_(std::move(clock)), id_(id) {}
  ~ManualClockTimer() override { cancel(); }
  void cancel() override {
    if (auto clock = clock_.lock()) clock->timers_.erase(id_);
  }
  bool isActive() const override {
    auto clock = clock_.lock();
    return clock && clock->timers_.count(id_) != 0;
  }

 private:
  std::weak_ptr<ManualClock> clock_;
  int id_;
};

ManualClock::ManualClock(QDateTime start) : now_(std::move(start)) {}

std::unique_ptr<ClockTimer> ManualClock::add(std::chrono::milliseconds delay, std::chrono::milliseconds period,
                                             std::function<void()> callback) {
  const int id = nextId_++;
  timers_[id] = Entry{steady_ + delay, period, std::move(callback)};
  // Needs a clock owned by a shared_ptr; otherwise the weak reference is empty and the handle
  // cannot cancel.
  return std::make_unique<ManualClockTimer>(weak_from_this(), id);
}

std::unique_ptr<ClockTimer> ManualClock::singleShot(std::chrono::milliseconds delay, std::function<void()> callback) {
  return add(delay, std::chrono::milliseconds(0), std::move(callback));
}

std::unique_ptr<ClockTimer> ManualClock::periodic(std::chrono::milliseconds period, std::function<void()> callback) {
  return add(period, period, std::move(callback));
}

void ManualClock::moveTo(SteadyTime time) {
  now_ = now_.addMSecs(std::chrono::duration_cast<std::chrono::milliseconds>(time - steady_).count());
  steady_ = time;
}

void ManualClock::advance(std::chrono::milliseconds by) {
  const SteadyTime target = steady_ + by;
  // Searched afresh each round, since a callback may add or cancel timers. With a 10 ms period,
  // advancing 25 ms fires at 10 and 20 and leaves 30 pending.
  for (;;) {
    auto next = timers_.end();
    for (auto it = timers_.begin(); it != timers_.end(); ++it) {
      if (it->second.due <= target && (next == timers_.end() || it->second.due < next->second.due)) next = it;
    }
    if (next == timers_.end()) break;
    moveTo(next->second.due);
    // Copied, and the entry rescheduled or erased, before the call: the callback may destroy its
    // own handle and with it the entry.
    std::function<void()> callback = next->second.callback;
    if (next->second.period.count() > 0) next->second.due = steady_ + next->second.period;
    else timers_.erase(next);
    callback();
  }
  moveTo(target);
}

/*
 * Holds the process-wide clock in one function-local slot and backs SystemClock's timers with
 * QTimer. Code asks Clock::current() for the clock, then keeps the ClockTimer it gets back for as
 * long as the callback is wanted. A timer needs an event loop running in the thread that created
 * it.
 */
#include "support/utils/Clock.h"

#include <QTimer>

namespace {

class QtClockTimer : public ClockTimer {
 public:
  QtClockTimer(std::chrono::milliseconds interval, bool repeat, std::function<void()> callback) {
    timer_.setSingleShot(!repeat);
    // Qt's default coarse timers may be about 5% off, 3 seconds in a minute.
    timer_.setTimerType(Qt::PreciseTimer);
    QObject::connect(&timer_, &QTimer::timeout, [callback = std::move(callback)] { callback(); });
    timer_.start(interval);
  }
  void cancel() override { timer_.stop(); }
  bool isActive() const override { return timer_.isActive(); }

 private:
  QTimer timer_;
};

std::shared_ptr<Clock>& installed() {
  static std::shared_ptr<Clock> clock = std::make_shared<SystemClock>();
  return clock;
}

}  // namespace

Clock& Clock::current() {
  return *installed();
}

// Null brings the system clock back. The replaced clock may be destroyed here, so a reference from
// current() must not be kept across this call.
void Clock::install(std::shared_ptr<Clock> clock) {
  installed() = clock ? std::move(clock) : std::make_shared<SystemClock>();
}

std::unique_ptr<ClockTimer> SystemClock::singleShot(std::chrono::milliseconds delay, std::function<void()> callback) {
  return std::make_unique<QtClockTimer>(delay, false, std::move(callback));
}

std::unique_ptr<ClockTimer> SystemClock::periodic(std::chrono::milliseconds period, std::function<void()> callback) {
  return std::make_unique<QtClockTimer>(period, true, std::move(callback));
}

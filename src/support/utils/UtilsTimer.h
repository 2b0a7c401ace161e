#pragma once

#include <QTimer>
#include <chrono>
#include <functional>

// A one-shot timer that starts running when it is built; cancel() stops it.
class UtilsTimer {
 public:
  UtilsTimer(std::chrono::milliseconds duration, std::function<void()> callback) {
    timer_.setSingleShot(true);
    QObject::connect(&timer_, &QTimer::timeout, [callback = std::move(callback)] { callback(); });
    timer_.start(duration);
  }
  void cancel() { timer_.stop(); }
  bool isActive() const { return timer_.isActive(); }

 private:
  QTimer timer_;
};

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

// Notices when the event loop of its thread stood still (nothing drawn, nothing handled)
// for longer than a limit while there is work about, and logs each such stall with its
// length, and at the end of each watch its longest pause. It ticks only for a while after
// keepWatching(), so an idle display is never woken.
class EventLoopWatch : public QObject {
 public:
  static constexpr std::chrono::milliseconds tick{100};
  static constexpr std::chrono::milliseconds limit{1000};
  static constexpr std::chrono::milliseconds watchTime{10000};

  explicit EventLoopWatch(QObject* parent = nullptr);
  // Watches until watchTime after the last call.
  void keepWatching();
  qint64 longestGapMs() const { return longest_; }

 private:
  void onTick();

  QTimer timer_;
  QElapsedTimer sinceTick_;
  QElapsedTimer sinceWork_;
  qint64 longest_ = 0;
  qint64 longestThisWatch_ = 0;
};

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>

#include <chrono>

// Notices when the event loop of its thread stood still (nothing drawn, nothing handled)
// for longer than a limit, and logs it once per stall with its length.
class EventLoopWatch : public QObject {
 public:
  static constexpr std::chrono::milliseconds tick{100};
  static constexpr std::chrono::milliseconds limit{1000};

  explicit EventLoopWatch(QObject* parent = nullptr);
  qint64 longestGapMs() const { return longest_; }

 private:
  void onTick();

  QTimer timer_;
  QElapsedTimer sinceTick_;
  qint64 longest_ = 0;
};

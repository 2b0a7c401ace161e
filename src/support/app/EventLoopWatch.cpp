/*
 * Finds stalls by timing the gaps between timer ticks: a blocked loop delivers its tick late.
 */
#include "support/app/EventLoopWatch.h"

#include "support/libs/logger/Log.h"

EventLoopWatch::EventLoopWatch(QObject* parent) : QObject(parent) {
  timer_.setInterval(tick);
  timer_.setTimerType(Qt::PreciseTimer);
  connect(&timer_, &QTimer::timeout, this, [this] { onTick(); });
}

void EventLoopWatch::keepWatching() {
  sinceWork_.start();
  // A running watch is only prolonged; restarting sinceTick_ here would hide a stall already under
  // way.
  if (timer_.isActive()) return;
  sinceTick_.start();
  longestThisWatch_ = 0;
  timer_.start();
}

void EventLoopWatch::onTick() {
  // The gap includes the normal 100 ms tick.
  const qint64 gap = sinceTick_.restart();
  longest_ = std::max(longest_, gap);
  longestThisWatch_ = std::max(longestThisWatch_, gap);
  if (gap > limit.count()) logW(QStringLiteral("Цикл событий стоял ms[%1]").arg(gap));
  if (sinceWork_.elapsed() > watchTime.count()) {
    timer_.stop();
    logI(QStringLiteral("Цикл событий: наибольший перерыв ms[%1]").arg(longestThisWatch_));
  }
}

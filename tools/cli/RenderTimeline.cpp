#include "tools/cli/RenderTimeline.h"

#include "app/SceneItems.h"
#include "support/utils/ManualClock.h"

#include <QCoreApplication>
#include <QEventLoop>
#include <QQuickWindow>
#include <QTimer>

RenderTimeline::RenderTimeline(ManualClock& clock, QQuickWindow& window) : clock_(clock), window_(window) {
  realTime_.start();
  install();
  keepAlive_.setStartValue(0);
  keepAlive_.setEndValue(1);
  keepAlive_.setDuration(1000);
  keepAlive_.setLoopCount(-1);
  keepAlive_.start();
}

RenderTimeline::~RenderTimeline() {
  keepAlive_.stop();
  uninstall();
}

// The animation timer counts from each start of the driver.
void RenderTimeline::start() {
  sinceStart_ = 0;
  QAnimationDriver::start();
}

void RenderTimeline::frame(qint64 ms) {
  clock_.advance(std::chrono::milliseconds(ms));
  sinceStart_ += ms;
  advance();
  // The posted work of this frame, then the frame itself: the window's update request is
  // due at once (QT_QPA_UPDATE_IDLE_TIME=0), its polish lays out lists and rows, and it draws.
  window_.requestUpdate();
  for (int round = 0; round < 3; ++round) QCoreApplication::processEvents(QEventLoop::AllEvents);
}

void RenderTimeline::pass(qint64 ms) {
  // Frame by frame for as long as a move can last; beyond that (hours of --time-ms) a second
  // at a time, which every timer still fires in.
  constexpr qint64 framedMs = 10000, coarseMs = 1000;
  for (qint64 passed = 0; passed < ms;) {
    const qint64 step = std::min(passed < framedMs ? frameMs : coarseMs, ms - passed);
    frame(step);
    passed += step;
  }
  waitForPictures();
}

void RenderTimeline::runUntilAtRest(qint64 limitMs) {
  // A tenth of a second of frames at a time: longer than the QML timers that start a move
  // after a frame (16 ms), shorter than any move.
  constexpr int framesPerLook = 6;
  QByteArray drawn = QByteArray::fromStdString(SceneItems::collect(window_, 1.0).dump());
  for (qint64 passed = 0; passed < limitMs; passed += framesPerLook * frameMs) {
    for (int i = 0; i < framesPerLook; ++i) frame(frameMs);
    QByteArray now = QByteArray::fromStdString(SceneItems::collect(window_, 1.0).dump());
    if (now == drawn) return;
    drawn = std::move(now);
  }
}

void RenderTimeline::runAnimationsToEnd(qint64 limitMs) {
  runUntilAtRest(limitMs);
  // A picture that came in may start a fade of its own.
  waitForPictures();
  runUntilAtRest(limitMs);
}

void RenderTimeline::waitForPictures() {
  const auto waiting = [this] {
    bool any = false;
    for (const QString& source : SceneItems::loadingPictures(window_)) {
      const qint64 since = loadingSince_.value(source, -1);
      if (since < 0) loadingSince_.insert(source, realTime_.elapsed());
      any = any || since < 0 || realTime_.elapsed() - since < pictureTimeoutMs;
    }
    return any;
  };
  QEventLoop loop;
  QTimer wake;
  wake.setInterval(50);
  QObject::connect(&wake, &QTimer::timeout, &loop, &QEventLoop::quit);
  wake.start();
  // Asleep until an event comes (a reply, a decoded picture) or the next look at the scene.
  while (waiting()) loop.exec();
  QCoreApplication::processEvents(QEventLoop::AllEvents);
}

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
}

RenderTimeline::~RenderTimeline() {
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
  for (qint64 passed = 0; passed < ms; passed += frameMs) frame(std::min(frameMs, ms - passed));
  waitForPictures();
}

void RenderTimeline::runAnimationsToEnd(qint64 limitMs) {
  // A stopped driver may still have a queued stop or start to deliver.
  QCoreApplication::processEvents(QEventLoop::AllEvents);
  for (qint64 passed = 0; isRunning() && passed < limitMs; passed += frameMs) frame(frameMs);
  frame(frameMs);
  waitForPictures();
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

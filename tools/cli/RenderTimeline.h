#pragma once

#include <QAnimationDriver>
#include <QElapsedTimer>
#include <QHash>
#include <QString>
#include <QVariantAnimation>

class ManualClock;
class QQuickWindow;

// One timeline for a render: the display's timers (the manual clock) and the window's
// animations and QML timers move on together, frame by frame, as fast as the frames can be
// laid out and drawn, instead of in real time. Pictures load in real time while the timeline
// waits for them.
class RenderTimeline : public QAnimationDriver {
 public:
  static constexpr qint64 frameMs = 16;
  // How long a picture may load before the render goes on without it (once: a picture that
  // timed out is not waited for again).
  static constexpr qint64 pictureTimeoutMs = 3000;

  RenderTimeline(ManualClock& clock, QQuickWindow& window);
  ~RenderTimeline() override;

  // Time passes by ms on both, every frame laid out and drawn; then the pictures being shown
  // are waited for.
  void pass(qint64 ms);
  // Until the screen is at rest (what is drawn, as its items, the same over a few frames); an
  // endless animation (a spinner) stops the timeline after limitMs.
  void runAnimationsToEnd(qint64 limitMs);
  // Waits, without spinning, until no picture of the screen is loading or their time-outs are up.
  void waitForPictures();

  qint64 elapsed() const override { return sinceStart_; }
  void start() override;

 private:
  void frame(qint64 ms);
  void runUntilAtRest(qint64 limitMs);

  ManualClock& clock_;
  QQuickWindow& window_;
  qint64 sinceStart_ = 0;
  QElapsedTimer realTime_;
  // Always running, so that Qt never leaves the timeline for a wall-clock timer while only
  // QML timers run (it does when nothing but pauses is running).
  QVariantAnimation keepAlive_;
  // When each picture was first seen loading, in real time.
  QHash<QString, qint64> loadingSince_;
};

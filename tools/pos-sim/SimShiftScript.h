#pragma once

#include "tools/pos-sim/SimOrderContexts.h"

#include <QObject>
#include <QTimer>

#include <functional>

// Plays the cashier's shift in a loop: idle with greeting pictures, one order built up
// step by step, paid and closed, idle again; every change goes out as a new context.
class SimShiftScript : public QObject {
 public:
  using Publish = std::function<void(const Json& context)>;

  SimShiftScript(SimOrderContexts contexts, Publish publish, QObject* parent = nullptr);

  // speed: 1 is the normal pace (about a minute per order), 2 twice as fast.
  void start(double speed);
  void stop();
  bool isRunning() const { return timer_.isActive(); }

 private:
  void next();
  int durationMs(int step) const;

  SimOrderContexts contexts_;
  Publish publish_;
  QTimer timer_;
  double speed_ = 1.0;
  int step_ = -1;  // -1: idle
  int orderNumber_ = 46;
  QString orderId_;
};

#include "tools/pos-sim/SimShiftScript.h"

#include "tools/pos-sim/SimRandom.h"

SimShiftScript::SimShiftScript(SimOrderContexts contexts, Publish publish, QObject* parent)
    : QObject(parent), contexts_(std::move(contexts)), publish_(std::move(publish)) {
  timer_.setSingleShot(true);
  connect(&timer_, &QTimer::timeout, this, &SimShiftScript::next);
}

void SimShiftScript::start(double speed) {
  speed_ = speed > 0 ? speed : 1.0;
  step_ = contexts_.orderStepCount() - 1;  // so that the first step is idle
  next();
}

void SimShiftScript::stop() {
  timer_.stop();
}

int SimShiftScript::durationMs(int step) const {
  int seconds = 3;
  if (step < 0) seconds = 15;                                         // idle slideshow
  else if (step == contexts_.orderStepCount() - 2) seconds = 8;       // payment screen
  else if (step == contexts_.orderStepCount() - 1) seconds = 6;       // closed
  return static_cast<int>(seconds * 1000 / speed_);
}

void SimShiftScript::next() {
  ++step_;
  if (step_ >= contexts_.orderStepCount()) step_ = -1;
  if (step_ == 0) {
    ++orderNumber_;
    orderId_ = SimRandom::uuid();
  }
  publish_(step_ < 0 ? contexts_.idle() : contexts_.orderStep(step_, orderNumber_, orderId_));
  timer_.start(durationMs(step_));
}

#include "app/ScreenMemoryRelease.h"

#include "app/events/EventAppContextChanged.h"
#include "support/app/MemoryTuning.h"

ScreenMemoryRelease::ScreenMemoryRelease(ToolsEventBus& events, std::chrono::milliseconds settle, QObject* parent)
    : QObject(parent) {
  timer_.setSingleShot(true);
  timer_.setInterval(settle);
  connect(&timer_, &QTimer::timeout, this, [this] { release(); });
  subscription_ = events.subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) { scheduleRelease(); });
}

void ScreenMemoryRelease::scheduleRelease() {
  // A cashier's burst of changes restarts the wait: one release after the last of them.
  timer_.start();
}

void ScreenMemoryRelease::release() {
  MemoryTuning::releaseFreedMemory();
  ++releases_;
}

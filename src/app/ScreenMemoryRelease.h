#pragma once

#include "support/tools/ToolsEventBus.h"

#include <QObject>
#include <QTimer>
#include <chrono>

// Once the screen has settled after start-up or after a new context (no new one for a
// moment), the memory that building it freed is handed back to the system.
class ScreenMemoryRelease : public QObject {
 public:
  static constexpr std::chrono::milliseconds settleTime{3000};

  explicit ScreenMemoryRelease(ToolsEventBus& events, std::chrono::milliseconds settle = settleTime,
                               QObject* parent = nullptr);

  // Start-up is over: release once the screen has settled.
  void scheduleRelease();
  int releases() const { return releases_; }

 private:
  void release();

  QTimer timer_;
  EventSubscription subscription_;
  int releases_ = 0;
};

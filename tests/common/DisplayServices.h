#pragma once

#include "tests/common/TestSupport.h"
#include "support/utils/ManualClock.h"

#include <QQuickItem>
#include <memory>

// The display's services as start-up makes them, without the broker and the backend, on a
// manual clock; for tests that load the real screen.
class DisplayServices {
 public:
  DisplayServices();
  ~DisplayServices();

  TestHome home;
  std::shared_ptr<ManualClock> clock;
};

// The first item of that name in the visual tree that is drawn (visible, not transparent).
QQuickItem* visibleItem(QQuickItem* root, const QString& name);

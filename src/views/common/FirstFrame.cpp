/*
 * Listens to a window's frame swaps until the first one arrives, then sets shown_ for good and
 * stops listening; replacing the window before that moves the connection to the new one.
 */
#include "views/common/FirstFrame.h"

#include <QQuickWindow>

FirstFrame::FirstFrame(QObject* parent) : QObject(parent) {}

FirstFrame::~FirstFrame() {
  QObject::disconnect(swapped_);
}

QQuickWindow* FirstFrame::window() const {
  return window_;
}

void FirstFrame::setWindow(QQuickWindow* window) {
  if (window == window_) return;
  QObject::disconnect(swapped_);
  window_ = window;
  if (window_ && !shown_)
    swapped_ = QObject::connect(window_, &QQuickWindow::frameSwapped, this, &FirstFrame::onFrameSwapped, Qt::QueuedConnection);
  emit windowChanged();
}

void FirstFrame::onFrameSwapped() {
  QObject::disconnect(swapped_);
  // A queued call posted before the disconnect can still arrive, so a second one ends here.
  if (shown_) return;
  shown_ = true;
  emit shownChanged();
}

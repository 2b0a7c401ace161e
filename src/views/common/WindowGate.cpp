/*
 * Tests on each open() whether the owner's item is on a window and, if it is not, waits for
 * windowChanged to run resume_.
 */
#include "views/common/WindowGate.h"

#include <QQuickItem>
#include <QQuickWindow>

WindowGate::WindowGate(QObject* owner, std::function<void()> resume) : owner_(owner), resume_(std::move(resume)) {}

WindowGate::~WindowGate() {
  QObject::disconnect(waiting_);
}

QQuickItem* WindowGate::itemOf(QObject* object) {
  for (QObject* each = object; each; each = each->parent())
    if (auto* item = qobject_cast<QQuickItem*>(each)) return item;
  return nullptr;
}

bool WindowGate::open() {
  QQuickItem* item = itemOf(owner_);
  if (!item || item->window()) return true;
  // Calls held back during one wait share a connection, so resume_ runs once for all of them.
  if (!waiting_) {
    waiting_ = QObject::connect(item, &QQuickItem::windowChanged, owner_, [this](QQuickWindow* window) {
      if (!window) return;
      QObject::disconnect(waiting_);
      waiting_ = {};
      resume_();
    });
  }
  return false;
}

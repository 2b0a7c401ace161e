#pragma once

#include <QMetaObject>
#include <functional>

class QObject;
class QQuickItem;

// Holds back the work that reaches a view object from outside its bindings (a deferred call, a
// timer, an event, another object's signal) while the object's item is not on a window. A
// delegate that its view has released lives on until its deferred deletion, its bindings
// still connected while the engine tears its contexts down; this Qt can then write a notified
// binding through a dead context. An item not placed yet gets the work once it is placed.
// An object that belongs to no item (a view model made in C++) is never held.
class WindowGate {
 public:
  // `resume` runs when the item is put on a window after open() held the work back.
  WindowGate(QObject* owner, std::function<void()> resume);
  ~WindowGate();
  WindowGate(const WindowGate&) = delete;
  WindowGate& operator=(const WindowGate&) = delete;

  // True when the work may run now; otherwise false, and `resume` runs once the item is on a
  // window again.
  bool open();

  // The item the object belongs to: itself or the nearest item among its parents.
  static QQuickItem* itemOf(QObject* object);

 private:
  QObject* owner_;
  std::function<void()> resume_;
  QMetaObject::Connection waiting_;
};

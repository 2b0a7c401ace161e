/*
 * Wraps Qt's event delivery so that an escaping exception ends one event, not the program, and is
 * reported with its receiver and event type.
 */
#include "support/app/GuardedApplication.h"

#include "support/utils/UnhandledErrors.h"

#include <QEvent>
#include <QMetaObject>
#include <exception>

namespace {
// What was being dispatched when the error escaped: the callback behind it has no place of its own.
QString describeReceiver(QObject* receiver, QEvent* event) {
  const QString type = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("null");
  const QString name = receiver ? receiver->objectName() : QString();
  // A timer event (type 1) for a QTimer named "poll" reads "event 1 dispatched to QTimer(poll)"; a
  // missing event shows -1.
  return QStringLiteral("event %3 dispatched to %1%2")
      .arg(type, name.isEmpty() ? QString() : u'(' + name + u')')
      .arg(event ? int(event->type()) : -1);
}
}  // namespace

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QGuiApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    UnhandledErrors::report(QString::fromUtf8(e.what()), describeReceiver(receiver, event));
  } catch (...) {
    UnhandledErrors::report(QStringLiteral("unknown exception"), describeReceiver(receiver, event));
  }
  // After an exception the event counts as not handled.
  return false;
}

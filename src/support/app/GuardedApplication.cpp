/*
 * Runs Qt's event dispatch inside a try block and turns an escaping exception into a message and a
 * one-line trace. Both go to one process-wide handler, or to stdout while none is set.
 */
#include "support/app/GuardedApplication.h"

#include <QEvent>
#include <QMetaObject>
#include <cstdio>
#include <exception>

namespace {
GuardedApplication::Handler& handler() {
  static GuardedApplication::Handler h;
  return h;
}

// A QTimer named tick receiving event type 1 gives "QTimer(tick) event[1]" after the frame number;
// a null event gives -1.
QString describeReceiver(QObject* receiver, QEvent* event) {
  const QString type = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("null");
  const QString name = receiver ? receiver->objectName() : QString();
  return QStringLiteral("#0      %1%2 event[%3]")
      .arg(type, name.isEmpty() ? QString() : u'(' + name + u')')
      .arg(event ? int(event->type()) : -1);
}
}  // namespace

void GuardedApplication::setUnhandledErrorHandler(Handler h) {
  handler() = std::move(h);
}

void GuardedApplication::reportUnhandled(const QString& error, const QString& trace) {
  if (handler()) {
    handler()(error, trace);
  } else {
    std::printf("Unhandled error: %s\n%s\n", qPrintable(error), qPrintable(trace));
    // Flushed at once, as stdout may be buffered when it is not a terminal.
    std::fflush(stdout);
  }
}

bool GuardedApplication::notify(QObject* receiver, QEvent* event) {
  try {
    return QGuiApplication::notify(receiver, event);
  } catch (const std::exception& e) {
    reportUnhandled(QString::fromUtf8(e.what()), describeReceiver(receiver, event));
  } catch (...) {
    reportUnhandled(QStringLiteral("unknown exception"), describeReceiver(receiver, event));
  }
  // Tells Qt that the event was not handled.
  return false;
}

#include "support/app/GuardedApplication.h"

#include "support/utils/UnhandledErrors.h"

#include <QEvent>
#include <QMetaObject>
#include <exception>

namespace {
QString describeReceiver(QObject* receiver, QEvent* event) {
  const QString type = receiver ? QString::fromLatin1(receiver->metaObject()->className()) : QStringLiteral("null");
  const QString name = receiver ? receiver->objectName() : QString();
  return QStringLiteral("#0      %1%2 event[%3]")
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
  return false;
}

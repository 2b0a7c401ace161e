#pragma once

#include <QGuiApplication>

// The application object whose event dispatch catches exceptions escaping a callback
// (timers, slots, queued calls) and hands them to UnhandledErrors, so the display stays up.
class GuardedApplication : public QGuiApplication {
 public:
  GuardedApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}

  bool notify(QObject* receiver, QEvent* event) override;
};

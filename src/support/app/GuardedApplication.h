#pragma once

#include <QGuiApplication>
#include <functional>

// The application object whose event dispatch catches exceptions escaping a callback
// (timers, slots, queued calls) and hands them to a handler, so the display stays up.
class GuardedApplication : public QGuiApplication {
 public:
  using Handler = std::function<void(const QString& error, const QString& trace)>;

  GuardedApplication(int& argc, char** argv) : QGuiApplication(argc, argv) {}

  static void setUnhandledErrorHandler(Handler handler);
  // Reports an error through the handler; used by code that catches at its own boundary.
  static void reportUnhandled(const QString& error, const QString& trace);

  bool notify(QObject* receiver, QEvent* event) override;
};

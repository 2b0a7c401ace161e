#pragma once

#include <QString>
#include <functional>

// Where an error that escaped a callback ends up: the application sets one handler at start
// (it logs and reports it); code that catches at its own boundary hands the error here. Without
// a handler the error is printed, so nothing is lost before start-up has set one.
class UnhandledErrors {
 public:
  using Handler = std::function<void(const QString& error, const QString& trace)>;

  static void setHandler(Handler handler);
  static void report(const QString& error, const QString& trace);
};

#pragma once

#include <QString>
#include <functional>
#include <source_location>

// Where an error that escaped a callback ends up: the application sets one handler at start
// (it logs and reports it); code that catches at its own boundary hands the error here, with
// the place it surfaced. Without a handler the error is printed, so nothing is lost before
// start-up has set one.
class UnhandledErrors {
 public:
  using Handler = std::function<void(const QString& error, const QString& place)>;

  static void setHandler(Handler handler);
  // The place as text, for errors that have no source location of ours (an event being dispatched).
  static void report(const QString& error, const QString& place);
  static void report(const QString& error, const std::source_location& where = std::source_location::current());
};

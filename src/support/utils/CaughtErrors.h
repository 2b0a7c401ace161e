#pragma once

#include <exception>
#include <functional>
#include <source_location>

// Where a lower layer reports a failure it caught and handled itself (and has logged): the
// application points it at its error reports at start. Without a handler nothing is sent.
class CaughtErrors {
 public:
  using Handler = std::function<void(std::exception_ptr error, const std::source_location& where)>;

  static void setHandler(Handler handler);
  static void report(std::exception_ptr error, const std::source_location& where = std::source_location::current());
};

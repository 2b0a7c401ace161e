/*
 * Passes an error to the one process-wide handler, or prints it to standard output when none is
 * set; a source location is turned into text first.
 */
#include "support/utils/UnhandledErrors.h"

#include "support/utils/ErrorPlace.h"

#include <cstdio>

namespace {
UnhandledErrors::Handler& handler() {
  static UnhandledErrors::Handler h;
  return h;
}
}  // namespace

void UnhandledErrors::setHandler(Handler h) {
  handler() = std::move(h);
}

void UnhandledErrors::report(const QString& error, const QString& place) {
  if (handler()) {
    handler()(error, place);
  } else {
    std::printf("Unhandled error: %s\n%s\n", qPrintable(error), qPrintable(place));
    // Flushed at once, since a crash would lose buffered text.
    std::fflush(stdout);
  }
}

void UnhandledErrors::report(const QString& error, const std::source_location& where) {
  report(error, ErrorPlace::of(where));
}

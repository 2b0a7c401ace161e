#include "support/utils/UnhandledErrors.h"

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

void UnhandledErrors::report(const QString& error, const QString& trace) {
  if (handler()) {
    handler()(error, trace);
  } else {
    std::printf("Unhandled error: %s\n%s\n", qPrintable(error), qPrintable(trace));
    std::fflush(stdout);
  }
}

#include "support/utils/CaughtErrors.h"

namespace {
CaughtErrors::Handler& handler() {
  static CaughtErrors::Handler h;
  return h;
}
}  // namespace

void CaughtErrors::setHandler(Handler h) {
  handler() = std::move(h);
}

void CaughtErrors::report(std::exception_ptr error, const std::source_location& where) {
  if (!handler()) return;
  try {
    handler()(std::move(error), where);
  } catch (...) {
    // Reporting never changes the outcome of the failing operation.
  }
}

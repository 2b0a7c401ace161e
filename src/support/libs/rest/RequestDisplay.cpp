/*
 * Finds the current display through a replaceable function, with a log-writing one as fallback.
 */
#include "support/libs/rest/RequestDisplay.h"

#include "support/libs/rest/LogRequestDisplay.h"

namespace {
std::function<RequestDisplay*()>& source() {
  static std::function<RequestDisplay*()> s;
  return s;
}
}  // namespace

void RequestDisplay::setSource(std::function<RequestDisplay*()> s) {
  source() = std::move(s);
}

RequestDisplay& RequestDisplay::current() {
  // Asked anew on each call, so the result may change between calls.
  if (RequestDisplay* display = source() ? source()() : nullptr) return *display;
  static LogRequestDisplay fallback;
  return fallback;
}

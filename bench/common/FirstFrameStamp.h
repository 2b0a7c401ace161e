#pragma once

#include <chrono>
#include <cstdio>

// Printed by the start-up benchmarks at their first presented frame: the steady clock in
// milliseconds ("first-frame-ms 12345.678"), which on Linux is CLOCK_MONOTONIC, the clock
// bench/scripts/startup.py reads when it starts the process. Start to first frame is then
// measured without the process's teardown, which grows with its memory.
inline void printFirstFrameStamp() {
  const auto now = std::chrono::steady_clock::now().time_since_epoch();
  std::printf("first-frame-ms %.3f\n", std::chrono::duration<double, std::milli>(now).count());
  std::fflush(stdout);
}

// Prints the benchmarks' realistic order context as JSON, for scripts that push it
// through the simulator.
//
//   bench_context_json [lines=50] [picture base URL ending in '/']
#include "bench/common/BenchContext.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>

int main(int argc, char** argv) {
  const int lines = argc > 1 ? std::clamp(std::atoi(argv[1]), 1, 1000) : 50;
  const std::string pictures = argc > 2 ? argv[2] : "";
  std::puts(realisticContext(lines, pictures).dump().c_str());
  return 0;
}

// Decoding and encoding a realistic order context against parsing the same text with
// nlohmann alone. Prints both and the ratio; the goal is a ratio within 2.
#include "bench/common/BenchContext.h"
#include "app/models/context/AppContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

const std::string& contextText() {
  static const std::string text = realisticContext().dump();
  return text;
}

void BM_NlohmannParseOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(Json::parse(contextText()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(contextText().size()));
}
BENCHMARK(BM_NlohmannParseOnly);

void BM_ContextDecodeEncode(benchmark::State& state) {
  for (auto _ : state) {
    const AppContext context = AppContext::fromText(contextText());
    benchmark::DoNotOptimize(context.toJson());
  }
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(contextText().size()));
}
BENCHMARK(BM_ContextDecodeEncode);

void BM_ContextDecodeOnly(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(AppContext::fromText(contextText()));
  state.SetBytesProcessed(int64_t(state.iterations()) * int64_t(contextText().size()));
}
BENCHMARK(BM_ContextDecodeOnly);

// Remembers the time of each run for the ratio printed at the end.
class RatioReporter : public benchmark::ConsoleReporter {
 public:
  void ReportRuns(const std::vector<Run>& runs) override {
    // With --benchmark_repetitions the median stands for the benchmark, else the one run.
    for (const auto& run : runs) {
      if (run.run_type == Run::RT_Iteration && !medians.count(run.run_name.function_name))
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
      if (run.run_type == Run::RT_Aggregate && run.aggregate_name == "median") {
        times[run.run_name.function_name] = run.GetAdjustedRealTime();
        medians.insert(run.run_name.function_name);
      }
    }
    ConsoleReporter::ReportRuns(runs);
  }
  std::map<std::string, double> times;
  std::set<std::string> medians;
};

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  RatioReporter reporter;
  benchmark::RunSpecifiedBenchmarks(&reporter);
  benchmark::Shutdown();
  const auto parse = reporter.times.find("BM_NlohmannParseOnly");
  std::printf("\ncontext text: %zu bytes\n", contextText().size());
  for (const char* name : {"BM_ContextDecodeOnly", "BM_ContextDecodeEncode"}) {
    const auto measured = reporter.times.find(name);
    if (parse == reporter.times.end() || measured == reporter.times.end()) continue;
    std::printf("%s / BM_NlohmannParseOnly = %.2f (goal: within 2.00)\n", name, measured->second / parse->second);
  }
  return 0;
}

// Decoding and encoding a realistic order context against parsing the same text with
// nlohmann alone. Prints both and the ratio; the goal is a ratio within 2.
#include "models/context/AppContext.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>

namespace {

Json modifier(int i) {
  return Json{{"name", "Добавка " + std::to_string(i)}, {"quantity", 1}, {"price", "35.50"}, {"cost", 35.5}};
}

Json product(int line) {
  Json modifiers = Json::array();
  for (int m = 0; m < line % 3; ++m) modifiers.push_back(modifier(m));
  return Json{{"name", "Блюдо № " + std::to_string(line) + " [кухня]"},
              {"price", std::to_string(100 + line) + ".90"},
              {"quantity", line % 4 == 0 ? Json(1.5) : Json(1 + line % 3)},
              {"cost", 250.8 + line},
              {"modifiers", modifiers}};
}

// 50 lines with modifiers and some compound lines, a known guest, loyalty with 10
// promotions and 4 recommendations: about the largest context a terminal sends.
std::string realisticContext() {
  Json lines = Json::array();
  for (int line = 0; line < 50; ++line) {
    Json item{{"itemType", line % 5 == 0 ? 1 : 0}, {"primary", product(line)}};
    if (line % 5 == 0) item["secondary"] = product(line + 100);
    item["modifiers"] = line % 7 == 0 ? Json::array({modifier(9)}) : Json::array();
    lines.push_back(item);
  }
  Json promotions = Json::array();
  for (int i = 0; i < 10; ++i)
    promotions.push_back({{"name", "[b]Акция " + std::to_string(i) + "[/b] вторая пицца в подарок"},
                          {"tags", {"new", "hit"}},
                          {"imageUrl", "https://cdn.example/promo/" + std::to_string(i) + ".png"}});
  Json recommendations = Json::array();
  for (int i = 0; i < 4; ++i)
    recommendations.push_back({{"name", "Салат " + std::to_string(i)}, {"tags", {"veg"}},
                               {"imageUrl", "https://cdn.example/dish/" + std::to_string(i) + ".png"},
                               {"price", 390 + i}, {"weight", "250"}, {"weightType", "г"}});
  Json loyalty{{"recommendations", recommendations}, {"promotions", promotions},
               {"anonymousGreetingText", "Здравствуйте"}, {"anonymousLoyaltyText", "Вступайте в программу"},
               {"anonymousQrData", "https://join.example/q/123"}, {"clientGreetingMessage", "Рады видеть вас снова"},
               {"clientPointsTotal", 1250}, {"clientPointsAvailable", 400}, {"orderPointsSpent", 120.5},
               {"orderPointsEarned", 35}, {"promotionsApplied", 2}, {"bonusEarnEnabled", true},
               {"loyaltyEnabled", true}};
  Json order{{"orderItems", lines}, {"id", "4f8a-11"}, {"number", "A-117"}, {"loyalty", loyalty},
             {"client", {{"name", "Анна"}, {"surname", "Иванова"}, {"phoneNumber", "+79990000000"},
                         {"cardNumber", "0042"}, {"imageUrl", "https://cdn.example/guest.png"}}},
             {"discountAmount", 150.25}, {"status", "New"}};
  Json context{{"terminalId", "b1c2d3"}, {"greetingText", "Добро пожаловать"}, {"roundingRule", "Down"},
               {"greetingPromoImages", {"https://cdn.example/g1.png", "https://cdn.example/g2.png"}},
               {"currentIikoScreen", "OrderEditScreen"}, {"orderOpened", true}, {"order", order}};
  return context.dump();
}

const std::string& contextText() {
  static const std::string text = realisticContext();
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

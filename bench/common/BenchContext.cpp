/*
 * Supplies the benchmarks' input and sums up their timings: a stored order context is resized, its
 * picture links optionally redirected, then wrapped into a task message.
 */
#include "bench/common/BenchContext.h"

#include "tests/common/TestContext.h"

#include <algorithm>
#include <cmath>

namespace {

// Points every picture of the context at `base` in place of the file's own host.
void rebasePictures(Json& value, const std::string& base) {
  static const std::string kFileHost = "https://cdn.example/";
  if (value.is_string()) {
    const std::string text = value.get<std::string>();
    if (text.starts_with(kFileHost)) value = base + text.substr(kFileHost.size());
  }
  if (value.is_structured())
    for (Json& child : value) rebasePictures(child, base);
}

}  // namespace

Json realisticContext(int lineCount, const std::string& pictureBase) {
  // A negative count becomes 0 here, since the cast would turn it into a huge size.
  Json context = TestContext::load("busiest_order").withLines(size_t(std::max(lineCount, 0)));
  context["terminalId"] = kBenchPluginTerminal;
  if (!pictureBase.empty()) rebasePictures(context, pictureBase);
  return context;
}


QByteArray createTaskMessage(const std::string& to, Json context, int index) {
  // Set on this function's own copy, so the caller's context stays unchanged.
  context["terminalId"] = kBenchPluginTerminal;
  const Json data{{"id", "task-" + std::to_string(index)}, {"terminal_id", to}, {"component_key", "vistel-app"},
                  {"relative_expiration", 60},           {"method", "vistel_update_context"}, {"payload", std::move(context)}};
  return QByteArray::fromStdString(Json{{"method", "create_task"}, {"data", data}}.dump());
}

Percentiles percentiles(std::vector<double> sample) {
  std::sort(sample.begin(), sample.end());
  auto at = [&sample](double q) {
    // Ranks count from 1: with 10 values p50 takes rank 5 (index 4), p99 rank ceil(9.9) = 10
    // (index 9).
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sample.size())));
    return sample[std::clamp<size_t>(rank, 1, sample.size()) - 1];
  };
  return {at(0.50), at(0.99), sample.back()};
}

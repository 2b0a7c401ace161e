/*
 * Builds the logger from its console, file and extra outputs, and rebuilds it when file logging is
 * switched. A switch saves the cached lines, drops the logger and its outputs, registers new ones
 * and replays the lines through the event loop.
 */
#include "support/app/LoggerSetup.h"

#include "support/app/Registry.h"
#include "support/libs/logger/LimitedConsoleOutput.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/Logger.h"

#include <QTimer>
#include <deque>

namespace {

// Held outside the registry, so the extra outputs survive a rebuild.
std::vector<std::shared_ptr<LogOutput>>& startupOutputs() {
  static std::vector<std::shared_ptr<LogOutput>> outputs;
  return outputs;
}

// Registry entries own outputs through shared_ptr; these adapters let the logger share them.
template <class T>
std::shared_ptr<LogOutput> registeredOutput() {
  // The empty owner makes this a non-owning pointer: the registry entry must outlive its use.
  return std::shared_ptr<LogOutput>(std::shared_ptr<void>(), &di<T>());
}

void replayNext(std::shared_ptr<std::deque<QString>> lines, std::function<void()> done) {
  if (lines->empty()) {
    if (done) done();
    return;
  }
  // The logger is looked up for each line, since it may be replaced between two steps.
  if (auto* logger = currentLogger()) logger->replay(lines->front());
  lines->pop_front();
  if (lines->empty()) {
    if (done) done();
    return;
  }
  // The lambda's copies keep the queue and callback alive. Three lines take about 20 ms, as the
  // first goes out at once.
  QTimer::singleShot(10, [lines, done] { replayNext(lines, done); });
}

}  // namespace

void LoggerSetup::registerLogger(bool fileLogging, FileLimits limits,
                                 std::vector<std::shared_ptr<LogOutput>> additionalListLogOutput) {
  auto& registry = Registry::instance();
  setLoggerSource([] { return registered<Logger>(); });
  if (registry.isRegistered<Logger>()) registry.unregister<Logger>();
  if (!registry.isRegistered<LimitedConsoleOutput>())
    registry.registerLazySingleton<LimitedConsoleOutput>([] { return std::make_shared<LimitedConsoleOutput>(1000, 0.1); });
  if (fileLogging && !registry.isRegistered<LimitedFileOutput>())
    registry.registerLazySingleton<LimitedFileOutput>([limits] { return std::make_shared<LimitedFileOutput>(limits); });
  startupOutputs() = std::move(additionalListLogOutput);

  registry.registerLazySingleton<Logger>([fileLogging] {
    std::vector<std::shared_ptr<LogOutput>> local{registeredOutput<LimitedConsoleOutput>()};
    if (fileLogging) local.push_back(registeredOutput<LimitedFileOutput>());
    std::vector<std::shared_ptr<LogOutput>> outputs = local;
    // Extras join only the first set; the local set serves the replay.
    for (const auto& extra : startupOutputs()) outputs.push_back(extra);
    return std::make_shared<Logger>(std::make_shared<MultiOutput>(std::move(outputs)),
                                    std::make_shared<MultiOutput>(std::move(local)));
  });
}

void LoggerSetup::updateLogger(bool fileLogging, std::function<void()> replayed) {
  auto& registry = Registry::instance();
  if (registry.isRegistered<LimitedFileOutput>() == fileLogging) {
    if (replayed) replayed();
    return;
  }
  auto lines = std::make_shared<std::deque<QString>>();
  // Copy the lines now: the cache is unregistered below.
  if (registry.isRegistered<LimitedConsoleOutput>()) {
    for (const auto& event : di<LimitedConsoleOutput>().getCash()) lines->push_back(event.text());
  }
  // The logger holds the outputs; drop it first so the outputs really go.
  if (registry.isRegistered<Logger>()) registry.unregister<Logger>();
  if (registry.isRegistered<LimitedFileOutput>()) registry.unregister<LimitedFileOutput>();
  if (registry.isRegistered<LimitedConsoleOutput>()) registry.unregister<LimitedConsoleOutput>();
  // The extras are passed as a copy, so registerLogger can overwrite the same list.
  registerLogger(fileLogging, FileLimits{}, startupOutputs());
  replayNext(lines, std::move(replayed));
}

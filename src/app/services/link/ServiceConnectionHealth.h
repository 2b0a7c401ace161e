#pragma once

#include "support/libs/time/Iso8601.h"
#include "support/utils/Clock.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <utility>
#include <vector>

// Counts what happens on the terminal link and logs one summary line per 30-minute window.
class ServiceConnectionHealth {
 public:
  static constexpr std::chrono::minutes kWindow{30};

  explicit ServiceConnectionHealth(Clock& clock = Clock::current()) : clock_(clock), windowStart_(clock.steadyNow()) {}

  void init();
  void onDispose();
  void logWindowSummary();

  void markRabbitConnected();
  void markRabbitDisconnected();
  void markRabbitError(const QString& error);
  void markRabbitMessageReceived();
  void markRabbitDecodeError(const QString& error);
  void markRabbitIgnored(const QString& reason);
  void markContextUpdated(std::optional<Instant> createdAt);
  // Contexts accepted but replaced by a newer one before they were drawn.
  void markContextsSuperseded(int count);
  // A drawn context whose texts were cut or whose broken characters were replaced.
  void markContextMended(int textsCut, int charactersReplaced);
  void markSubscribeSuccess(const QString& source);
  void markSubscribeError(const QString& error, const QString& source);
  void markReconnectFailed(const QString& error, const QString& source);
  void markReconnectScheduled(int attempt, std::chrono::seconds delay, const QString& source);

  // The summary line of the current window, without resetting it.
  QString summaryLine() const;

 private:
  // Label → count, in insertion order.
  using CountMap = std::vector<std::pair<QString, int>>;
  struct Counters {
    int rabbitConnects = 0;
    int rabbitDisconnects = 0;
    int rabbitErrors = 0;
    int messages = 0;
    int contextUpdates = 0;
    int decodeErrors = 0;
    int subscribeSuccesses = 0;
    int subscribeErrors = 0;
    int reconnectFailures = 0;
    int reconnectsScheduled = 0;
    int contextsSuperseded = 0;
    int textsCut = 0;
    int charactersReplaced = 0;
    CountMap ignoredByReason;
    CountMap successesBySource;
    CountMap errorsBySource;
  };

  static void increment(CountMap& map, const QString& label);
  static QString printMap(const CountMap& map);
  static QString printTime(const std::optional<QDateTime>& time);

  Clock& clock_;
  std::unique_ptr<ClockTimer> summaryTimer_;
  SteadyTime windowStart_;
  bool rabbitConnectedNow_ = false;
  std::optional<QDateTime> lastRabbitConnect_;
  std::optional<QDateTime> lastRabbitDisconnect_;
  std::optional<QDateTime> lastRabbitError_;
  std::optional<QDateTime> lastContextUpdate_;
  std::optional<QDateTime> lastSubscribeSuccess_;
  std::optional<QDateTime> lastSubscribeError_;
  Counters window_;
};

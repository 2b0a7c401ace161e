#pragma once

#include "app/services/link/LastingFailure.h"
#include "support/utils/Clock.h"
#include "support/utils/Future.h"

#include <QString>
#include <functional>
#include <optional>
#include <variant>

// Runs a full reconnect (stop the channel, connect, subscribe) as one sequence with a
// time-out per step; coalesces requests into one run plus one queued repeat and retries
// failed runs with a capped exponential backoff.
class ServiceReconnectManager {
 public:
  using Done = std::monostate;

  // What a full reconnect does; the live update channel and the terminal session hand
  // these in (TerminalLinkWiring), so the manager knows neither.
  struct Steps {
    std::function<Future<Done>()> stopListen;
    std::function<Future<Done>()> sendConnect;
    // true when the subscription answered, false when it completed with nothing.
    std::function<Future<bool>(const QString& source)> sendSubscribe;
    std::function<bool()> isPaired;
    std::function<void(bool)> reportRunning;
    // Full reconnects have failed for as long as failed renewals may before their alert
    // (a queue deleted on the broker, credentials revoked): say so on screen.
    std::function<void(std::exception_ptr)> alertLastingFailure;
  };

  static constexpr std::chrono::seconds kDebounce{2};
  static constexpr std::chrono::seconds kStepTimeout{45};
  static constexpr std::chrono::seconds kMaxDelay{60};

  explicit ServiceReconnectManager(Steps steps, Clock& clock = Clock::current());
  void setSteps(Steps steps) { steps_ = std::move(steps); }

  void requestFullReconnect(const QString& source);
  Future<Done> runFullReconnect(const QString& source);
  void cancelPending();
  void onDispose();

  bool isRunning() const { return isRunning_; }
  bool isRepeatQueued() const { return isRepeatQueued_; }
  int attempt() const { return attempt_; }
  bool isRetryPending() const { return retryTimer_ && retryTimer_->isActive(); }
  // Minutes since the first of the full reconnects that failed in a row; 0 after a success.
  std::chrono::minutes failingFor() const { return failure_.lasted(); }

  // 2, 4, 8, 16, 32 seconds, then 60.
  static std::chrono::seconds retryDelay(int attempt);
  // The wait actually armed: the step spread over ±25 % by `unit` (0 to 1, 0.5 is the step
  // itself), so that displays that lost their broker in the same instant do not all call
  // the terminals service again in the same instant.
  static std::chrono::milliseconds spreadDelay(std::chrono::seconds step, double unit);
  // Where `unit` comes from: uniformly random by default; tests pin it.
  void setSpreadSource(std::function<double()> source) { spreadSource_ = std::move(source); }

 private:
  Future<Done> runStep(const QString& source, const QString& step, std::function<Future<Done>()> action);
  void runSteps(const QString& source, Promise<Done> done);
  void finishRun(const QString& source, std::exception_ptr error, Promise<Done> done);
  void scheduleRetry(const QString& source);
  QString tag(const QString& source) const;

  Clock& clock_;
  Steps steps_;
  std::function<double()> spreadSource_;
  bool isDisposed_ = false;
  bool isRunning_ = false;
  bool isRepeatQueued_ = false;
  int attempt_ = 0;
  std::unique_ptr<ClockTimer> requestTimer_;
  std::unique_ptr<ClockTimer> retryTimer_;
  std::optional<QString> pendingSource_;
  LastingFailure failure_{clock_};
};

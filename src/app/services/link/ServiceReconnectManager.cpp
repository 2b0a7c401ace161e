/*
 * Brings the link back up by running the injected steps stop, connect and subscribe in strict
 * sequence, one run at a time. Requests pass through a debounce timer into a run, each step races
 * a time-out, and success and failure meet in one finishing method that resets or advances the
 * backoff and releases a queued repeat. Failures are retried here, so the future handed to callers
 * says only that the run ended. After disposal no new run starts.
 */
#include "app/services/link/ServiceReconnectManager.h"

#include "app/services/link/ServiceConnectionHealth.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/utils/ErrorText.h"

#include <QRandomGenerator>

#include <algorithm>
#include <cmath>

ServiceReconnectManager::ServiceReconnectManager(Steps steps, Clock& clock) : clock_(clock), steps_(std::move(steps)) {}

QString ServiceReconnectManager::tag(const QString& source) const {
  return QStringLiteral("ServiceReconnectManager[") + source + QStringLiteral("]: ");
}

// Doubles per attempt: 3 gives 1 << 3 = 8 s, 5 gives 32 s, and 6 would give 64 s, past the cap.
// The early return also bounds the shift count, which grows during a long outage and is undefined
// from 64 on.
std::chrono::seconds ServiceReconnectManager::retryDelay(int attempt) {
  if (attempt >= 6) return kMaxDelay;
  const auto delay = std::chrono::seconds(1LL << attempt);
  return delay > kMaxDelay ? kMaxDelay : delay;
}

// Maps `unit` to a factor of 0.75 to 1.25: an 8 s step becomes 6000 ms at 0 and 10000 ms at 1. The
// spread comes after the cap, so a 60 s step may wait up to 75 s.
std::chrono::milliseconds ServiceReconnectManager::spreadDelay(std::chrono::seconds step, double unit) {
  const double factor = 0.75 + 0.5 * std::clamp(unit, 0.0, 1.0);
  return std::chrono::milliseconds(std::llround(static_cast<double>(step.count()) * 1000.0 * factor));
}

void ServiceReconnectManager::requestFullReconnect(const QString& source) {
  if (isDisposed_) return;
  if (!steps_.isPaired()) {
    logI(tag(source) + QStringLiteral("pluginConnectionData == null, пропускаем"));
    return;
  }
  logI(tag(source) + QStringLiteral("запрос полного реконнекта"));
  pendingSource_ = source;
  // Each new request replaces the timer and restarts the 2 s wait, so a burst ends in one run
  // labelled with the latest source.
  requestTimer_ = clock_.singleShot(kDebounce, [this, source] {
    const QString label = pendingSource_.value_or(source);
    pendingSource_.reset();
    runFullReconnect(label);
  });
}

Future<ServiceReconnectManager::Done> ServiceReconnectManager::runFullReconnect(const QString& source) {
  if (isDisposed_) return Future<Done>::ofValue({});
  // The caller gets an already resolved future here, before the queued repeat has run. However
  // many requests arrive meanwhile, one repeat follows.
  if (isRunning_) {
    logI(tag(source) + QStringLiteral("реконнект уже выполняется, поставим в очередь повтор"));
    isRepeatQueued_ = true;
    pendingSource_ = source;
    return Future<Done>::ofValue({});
  }
  isRunning_ = true;
  // This run stands in for a waiting retry or debounced request, which would otherwise start
  // another one soon after it.
  retryTimer_.reset();
  requestTimer_.reset();
  logI(tag(source) + QStringLiteral("старт полного реконнекта attempt[") + QString::number(attempt_ + 1) + u']');
  steps_.reportRunning(true);
  Promise<Done> done;
  runSteps(source, done);
  return done.future();
}

void ServiceReconnectManager::runSteps(const QString& source, Promise<Done> done) {
  auto fail = [this, source, done](std::exception_ptr error) { finishRun(source, error, done); };
  runStep(source, QStringLiteral("stopListen"), steps_.stopListen)
      .then(
          [this, source, done, fail](const Done&) {
            runStep(source, QStringLiteral("sendConnect"), steps_.sendConnect)
                .then(
                    [this, source, done, fail](const Done&) {
                      auto subscribe = [this, source] {
                        // An unanswered subscription is turned into an error so that the run
                        // counts as failed and is retried.
                        return steps_.sendSubscribe(source).map([](bool answered) {
                          if (!answered) throw std::logic_error("sendSubscribe вернул null");
                          return Done{};
                        });
                      };
                      runStep(source, QStringLiteral("vistel_subscribe"), subscribe)
                          .then([this, source, done](const Done&) { finishRun(source, nullptr, done); }, fail);
                    },
                    fail);
          },
          fail);
}

Future<ServiceReconnectManager::Done> ServiceReconnectManager::runStep(const QString& source, const QString& step,
                                                                     std::function<Future<Done>()> action) {
  logI(tag(source) + QStringLiteral("шаг[") + step + QStringLiteral("] старт"));
  Promise<Done> result;
  // The time-out rejects the step's result but does not stop the action, whose side effects may
  // still come later. The continuations below share the timer and keep it alive until the step
  // settles.
  auto timeout = std::shared_ptr<ClockTimer>(clock_.singleShot(kStepTimeout, [result, source, step, this]() mutable {
    result.reject(std::make_exception_ptr(
        std::runtime_error((tag(source) + QStringLiteral("таймаут шага[") + step + u']').toStdString())));
  }));
  Future<Done> started;
  try {
    started = action();
  } catch (...) {
    started = Future<Done>::ofError(std::current_exception());
  }
  started.then([result](const Done&) mutable { result.resolve({}); },
               [result](std::exception_ptr error) mutable { result.reject(error); });

  Promise<Done> stepDone;
  result.future().then(
      [this, source, step, timeout, stepDone](const Done&) mutable {
        timeout->cancel();
        logI(tag(source) + QStringLiteral("шаг[") + step + QStringLiteral("] успешен"));
        stepDone.resolve({});
      },
      [this, source, step, timeout, stepDone](std::exception_ptr error) mutable {
        timeout->cancel();
        logE(tag(source) + QStringLiteral("ошибка шага[") + step + u']', ErrorText::of(error));
        stepDone.reject(error);
      });
  return stepDone.future();
}

void ServiceReconnectManager::finishRun(const QString& source, std::exception_ptr error, Promise<Done> done) {
  if (!error) {
    attempt_ = 0;
    failure_.clear();
    logI(tag(source) + QStringLiteral("полный реконнект успешен"));
  } else {
    failure_.fail();
    logE(tag(source) + QStringLiteral("ошибка полного реконнекта"), ErrorText::of(error));
    di<ServiceConnectionHealth>().markReconnectFailed(ErrorText::of(error), source);
    if (failure_.isDueForAlert() && steps_.alertLastingFailure) {
      logE(tag(source) + QStringLiteral("реконнект не удаётся [%1] минут, показываем popup").arg(failure_.lasted().count()));
      steps_.alertLastingFailure(error);
    }
  }
  // The flags are cleared before anything else can fail.
  steps_.reportRunning(false);
  isRunning_ = false;
  // With a repeat queued after a failure, both the retry and the debounce timer are armed;
  // whichever fires first drops the other in runFullReconnect.
  if (error) scheduleRetry(source);
  if (!isDisposed_ && isRepeatQueued_) {
    isRepeatQueued_ = false;
    const QString label = pendingSource_.value_or(source);
    pendingSource_.reset();
    requestFullReconnect(label);
  }
  done.resolve({});
}

void ServiceReconnectManager::scheduleRetry(const QString& source) {
  if (isDisposed_ || isRetryPending()) return;
  // Counted before the delay is taken, so the first failure waits about 2 s, not 1 s.
  ++attempt_;
  const auto delay = retryDelay(attempt_);
  const auto wait = spreadDelay(delay, spreadSource_ ? spreadSource_() : QRandomGenerator::global()->generateDouble());
  logI(tag(source) + QStringLiteral("планируем повтор attempt[%1] delaySec[%2] waitMs[%3]")
                         .arg(attempt_)
                         .arg(delay.count())
                         .arg(wait.count()));
  di<ServiceConnectionHealth>().markReconnectScheduled(attempt_, delay, source);
  retryTimer_ = clock_.singleShot(wait, [this, source] { runFullReconnect(source); });
}

// Drops only what has not started: a run in progress goes on and, if it fails, still schedules its
// retry. attempt_ keeps its value, so the backoff carries on.
void ServiceReconnectManager::cancelPending() {
  retryTimer_.reset();
  requestTimer_.reset();
  pendingSource_.reset();
  isRepeatQueued_ = false;
}

void ServiceReconnectManager::onDispose() {
  // A run still in progress sees this flag in finishRun and arms neither a retry nor a repeat.
  isDisposed_ = true;
  cancelPending();
}

/*
 * Keeps two kinds of state about the link: counters that start from zero with each window, and the
 * connected flag and last-event times, which outlive it. The mark methods update them as events
 * happen, and a periodic timer started by init() has them written out as one line. Window length
 * is measured on the steady clock, while the last-event times are wall-clock times for the reader
 * of the log. Nothing here is locked, so calls belong on one thread.
 */
#include "app/services/link/ServiceConnectionHealth.h"

#include "support/libs/logger/Log.h"
#include "support/utils/DateTimeText.h"

void ServiceConnectionHealth::init() {
  // A second init() must not leave the earlier timer running, or each window would be summed up
  // twice and cut short.
  if (summaryTimer_) summaryTimer_->cancel();
  windowStart_ = clock_.steadyNow();
  summaryTimer_ = clock_.periodic(kWindow, [this] { logWindowSummary(); });
  logI(QStringLiteral("Мониторинг подключения запущен периодМинут[30]"));
}

void ServiceConnectionHealth::onDispose() {
  // The timer goes first, then the unfinished window is logged, so counts gathered since the last
  // summary are not lost at shutdown.
  summaryTimer_.reset();
  logWindowSummary();
}

// A linear search that keeps labels in the order they first appeared. Marking a, b, a gives
// a:2,b:1 in printMap().
void ServiceConnectionHealth::increment(CountMap& map, const QString& label) {
  for (auto& [key, count] : map) {
    if (key == label) {
      ++count;
      return;
    }
  }
  map.emplace_back(label, 1);
}

QString ServiceConnectionHealth::printMap(const CountMap& map) {
  if (map.empty()) return QStringLiteral("-");
  QStringList entries;
  for (const auto& [label, count] : map) entries << label + u':' + QString::number(count);
  return entries.join(u',');
}

QString ServiceConnectionHealth::printTime(const std::optional<QDateTime>& time) {
  return time ? DateTimeText::iso8601(*time) : QStringLiteral("null");
}

void ServiceConnectionHealth::markRabbitConnected() {
  rabbitConnectedNow_ = true;
  ++window_.rabbitConnects;
  lastRabbitConnect_ = clock_.now();
}

// Counts calls rather than changes of state: the flag is not checked first, so two reports of one
// loss add two.
void ServiceConnectionHealth::markRabbitDisconnected() {
  rabbitConnectedNow_ = false;
  ++window_.rabbitDisconnects;
  lastRabbitDisconnect_ = clock_.now();
}

void ServiceConnectionHealth::markRabbitError(const QString& error) {
  ++window_.rabbitErrors;
  lastRabbitError_ = clock_.now();
  logE(QStringLiteral("Мониторинг подключения: ошибка Rabbit [") + error + u']');
}

// ServiceRabbit calls this before it checks a message, so the count also covers messages that are
// later ignored or fail to decode.
void ServiceConnectionHealth::markRabbitMessageReceived() {
  ++window_.messages;
}

void ServiceConnectionHealth::markRabbitDecodeError(const QString& error) {
  ++window_.decodeErrors;
  logE(QStringLiteral("Мониторинг подключения: ошибка декодирования Rabbit [") + error + u']');
}

void ServiceConnectionHealth::markRabbitIgnored(const QString& reason) {
  increment(window_.ignoredByReason, reason);
}

// The update is counted even without a creation time; only the log line depends on it.
void ServiceConnectionHealth::markContextUpdated(std::optional<Instant> createdAt) {
  ++window_.contextUpdates;
  lastContextUpdate_ = clock_.now();
  if (createdAt)
    logI(QStringLiteral("Мониторинг подключения: контекст обновлен createdAt[") + DateTimeText::defaultText(*createdAt) + u']');
}

void ServiceConnectionHealth::markContextsSuperseded(int count) {
  window_.contextsSuperseded += count;
}

void ServiceConnectionHealth::markContextMended(int textsCut, int charactersReplaced) {
  window_.textsCut += textsCut;
  window_.charactersReplaced += charactersReplaced;
}

void ServiceConnectionHealth::markSubscribeSuccess(const QString& source) {
  ++window_.subscribeSuccesses;
  lastSubscribeSuccess_ = clock_.now();
  increment(window_.successesBySource, source);
}

void ServiceConnectionHealth::markSubscribeError(const QString& error, const QString& source) {
  ++window_.subscribeErrors;
  lastSubscribeError_ = clock_.now();
  increment(window_.errorsBySource, source);
  logE(QStringLiteral("Мониторинг подключения: ошибка subscribe источник[") + source + QStringLiteral("] ошибка[") + error + u']');
}

// The source appears only in the log line; unlike subscribe results, these failures are not broken
// down by source in the summary.
void ServiceConnectionHealth::markReconnectFailed(const QString& error, const QString& source) {
  ++window_.reconnectFailures;
  logE(QStringLiteral("Мониторинг подключения: ошибка полного реконнекта источник[") + source + QStringLiteral("] ошибка[") +
       error + u']');
}

void ServiceConnectionHealth::markReconnectScheduled(int attempt, std::chrono::seconds delay, const QString& source) {
  ++window_.reconnectsScheduled;
  logI(QStringLiteral("Мониторинг подключения: запланирован реконнект источник[%1] attempt[%2] delaySec[%3]")
           .arg(source)
           .arg(attempt)
           .arg(delay.count()));
}

QString ServiceConnectionHealth::summaryLine() const {
  const auto field = [](const char* label, const QString& value) { return QString::fromUtf8(label) + u'[' + value + u']'; };
  const auto number = [&](const char* label, int value) { return field(label, QString::number(value)); };
  // Whole minutes, rounded down: a window closed after 12 minutes 40 seconds shows 12.
  const qint64 minutes = std::chrono::duration_cast<std::chrono::minutes>(clock_.steadyNow() - windowStart_).count();
  const QStringList parts{
      QStringLiteral("Сводка состояния подключения окноМинут[") + QString::number(minutes) + u']',
      field("rabbitПодключенСейчас", rabbitConnectedNow_ ? QStringLiteral("true") : QStringLiteral("false")),
      number("rabbitПодключения", window_.rabbitConnects),
      number("rabbitОтключения", window_.rabbitDisconnects),
      number("rabbitОшибки", window_.rabbitErrors),
      number("rabbitСообщения", window_.messages),
      number("обновленияКонтекста", window_.contextUpdates),
      number("ошибкиДекодированияRabbit", window_.decodeErrors),
      number("subscribeУспех", window_.subscribeSuccesses),
      number("subscribeОшибки", window_.subscribeErrors),
      number("reconnectОшибки", window_.reconnectFailures),
      number("reconnectЗапланировано", window_.reconnectsScheduled),
      number("контекстовЗамененоДоПоказа", window_.contextsSuperseded),
      number("текстовОбрезано", window_.textsCut),
      number("символовЗаменено", window_.charactersReplaced),
      field("игнорыПоПричинам", printMap(window_.ignoredByReason)),
      field("subscribeУспехПоИсточнику", printMap(window_.successesBySource)),
      field("subscribeОшибкиПоИсточнику", printMap(window_.errorsBySource)),
      field("последнееПодключениеRabbit", printTime(lastRabbitConnect_)),
      field("последнееОтключениеRabbit", printTime(lastRabbitDisconnect_)),
      field("последняяОшибкаRabbit", printTime(lastRabbitError_)),
      field("последнееОбновлениеКонтекста", printTime(lastContextUpdate_)),
      field("последнийУспехSubscribe", printTime(lastSubscribeSuccess_)),
      field("последняяОшибкаSubscribe", printTime(lastSubscribeError_)),
  };
  return parts.join(u' ');
}

// The line must be built before the reset, since it reads both the counters and the window start.
// A call between timer ticks begins a new window early: after one at minute 10, the tick at minute
// 30 reports 20 minutes.
void ServiceConnectionHealth::logWindowSummary() {
  logI(summaryLine());
  windowStart_ = clock_.steadyNow();
  window_ = Counters{};
}

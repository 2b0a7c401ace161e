#include "support/libs/sentry/SentryClient.h"

#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/rest/LogMasking.h"
#include "support/libs/rest/TlsTrust.h"
#include "support/libs/sentry/SentryEvent.h"

#include <QCoreApplication>
#include <QRandomGenerator>
#include <algorithm>

namespace {

constexpr int kMaxPauseSeconds = 86400;
constexpr int kDefaultPauseSeconds = 60;

int clampSeconds(qint64 seconds) {
  return static_cast<int>(std::clamp<qint64>(seconds, 0, kMaxPauseSeconds));
}

// "60:error;transaction:organization, 2700::project": the longest wait that applies to error events.
std::optional<int> rateLimitSeconds(const QByteArray& header) {
  std::optional<int> longest;
  for (const QByteArray& entry : header.split(',')) {
    const QList<QByteArray> fields = entry.trimmed().split(':');
    bool ok = false;
    const qint64 seconds = fields.value(0).trimmed().toLongLong(&ok);
    if (!ok) continue;
    const QList<QByteArray> categories = fields.value(1).split(';');
    const bool applies = fields.value(1).trimmed().isEmpty() || categories.contains("error") || categories.contains("default");
    if (applies) longest = std::max(longest.value_or(0), clampSeconds(seconds));
  }
  return longest;
}

}  // namespace

SentryClient::SentryClient(Clock& clock) : clock_(clock), context_(std::make_unique<QObject>()) {}

SentryClient::~SentryClient() {
  shutdown();
}

bool SentryClient::start(SentryOptions options) {
  if (dsn_) return true;
  const bool firstTry = !startTried_;
  startTried_ = true;
  std::vector<Json> early = std::move(early_);
  early_.clear();
  QString error;
  std::optional<SentryDsn> dsn = SentryDsn::parse(options.dsn, &error);
  if (!dsn) {
    if (!firstTry) return false;
    // The DSN carries the project key: only the reason is logged.
    logE(QStringLiteral("Отправка отчётов об ошибках выключена: ") + error);
    return false;
  }
  QString tlsError;
  QSslConfiguration tls = TlsTrust::configuration(options.caCertificatesFile, &tlsError);
  if (!tlsError.isEmpty()) logE(QStringLiteral("Дополнительные сертификаты не загружены: ") + tlsError);
  options_ = std::move(options);
  options_.maxQueued = std::max(1, options_.maxQueued);
  transport_ = std::make_unique<SentryTransport>(std::move(tls), options_.timeout);
  if (auto* app = QCoreApplication::instance())
    QObject::connect(app, &QCoreApplication::aboutToQuit, context_.get(), [this] { shutdown(); });
  dsn_ = std::move(dsn);
  logI(QStringLiteral("Отправка отчётов об ошибках включена, проект [") + dsn_->projectId() + u']');
  for (Json& event : early) captureEvent(std::move(event));
  return true;
}

void SentryClient::shutdown() {
  if (transport_) transport_->shutdown();
  queue_.clear();
}

void SentryClient::captureEvent(Json event) {
  if (!event.is_object()) return;
  if (!event.contains("timestamp")) event["timestamp"] = SentryEvent::timestamp(clock_.now()).toStdString();
  if (!dsn_) {
    // Failures of the start-up steps before the client starts are sent once it has.
    if (!startTried_ && static_cast<int>(early_.size()) < kMaxEarlyEvents) early_.push_back(std::move(event));
    return;
  }
  if (options_.sampleRate < 1.0 && QRandomGenerator::global()->generateDouble() >= options_.sampleRate) return;
  if (!event.contains("event_id")) event["event_id"] = SentryEvent::newId().toStdString();
  event["platform"] = "native";
  if (!event.contains("level")) event["level"] = "error";
  if (!options_.release.isEmpty()) event["release"] = options_.release.toStdString();
  event["environment"] = options_.environment.toStdString();
  event["sdk"] = Json{{"name", "guest-display.reporter"}, {"version", "1.0"}};
  // Last line of defence: failure texts are built from outside data.
  if (event.contains("exception") && event["exception"].contains("values")) {
    for (Json& value : event["exception"]["values"]) {
      if (value.contains("value") && value["value"].is_string())
        value["value"] = LogMasking::maskText(QString::fromStdString(value["value"].get<std::string>())).toStdString();
    }
  }
  enqueue(event);
}

void SentryClient::captureException(std::exception_ptr error, const QString& stackTrace, const QString& mechanism,
                                    bool handled) {
  const SentryEvent::Described described = SentryEvent::describe(error);
  captureEvent(SentryEvent::exception(described.type, described.value, mechanism, handled, stackTrace));
}

void SentryClient::captureUnhandled(const QString& error, const QString& stackTrace, bool handled) {
  Json event = SentryEvent::exception(QStringLiteral("UnhandledError"), error, QStringLiteral("unhandled"), handled, stackTrace);
  if (!handled) event["level"] = "fatal";
  captureEvent(std::move(event));
}

namespace {

SentryClient* registeredClient() {
  auto& registry = Registry::instance();
  return registry.isRegistered<SentryClient>() ? &registry.get<SentryClient>() : nullptr;
}

}  // namespace

void SentryClient::report(std::exception_ptr error, const QString& stackTrace) {
  try {
    if (SentryClient* client = registeredClient()) client->captureException(std::move(error), stackTrace);
  } catch (...) {
    // Reporting never changes the outcome of the failing operation.
  }
}

void SentryClient::reportUnhandled(const QString& error, const QString& stackTrace, bool handled) {
  try {
    if (SentryClient* client = registeredClient()) client->captureUnhandled(error, stackTrace, handled);
  } catch (...) {
  }
}

bool SentryClient::isPaused() const {
  return pausedUntil_ && clock_.now() < *pausedUntil_;
}

void SentryClient::enqueue(const Json& event) {
  if (isPaused() || static_cast<int>(queue_.size()) >= options_.maxQueued) {
    ++dropped_;
    return;
  }
  queue_.push_back(SentryEvent::envelope(event, clock_.now()));
  sendNext();
}

void SentryClient::sendNext() {
  if (inFlight_ || queue_.empty() || !transport_ || !dsn_) return;
  if (isPaused()) {
    dropped_ += static_cast<int>(queue_.size());
    queue_.clear();
    return;
  }
  QByteArray body = std::move(queue_.front());
  queue_.pop_front();
  inFlight_ = true;
  const SentryTransport::Headers headers{
      {QByteArrayLiteral("Content-Type"), QByteArrayLiteral("application/x-sentry-envelope")},
      {QByteArrayLiteral("X-Sentry-Auth"), dsn_->authHeader(QString::fromLatin1(clientName))},
      {QByteArrayLiteral("User-Agent"), QByteArray(clientName)}};
  transport_->send(dsn_->envelopeUrl(), headers, body, context_.get(),
                   [this](const SentryTransport::Result& result) { onSent(result); });
}

void SentryClient::onSent(const SentryTransport::Result& result) {
  inFlight_ = false;
  if (result.status >= 200 && result.status <= 299) {
    ++sent_;
  } else if (result.status == 0) {
    logI(QStringLiteral("Отчёт об ошибке не отправлен [") + result.error + u']');
  } else {
    logI(QStringLiteral("Отчёт об ошибке не принят код(") + QString::number(result.status) + u')');
  }
  const QDateTime now = clock_.now();
  if (std::optional<int> pause = retryAfterSeconds(result.status, result.retryAfter, result.rateLimits, now)) {
    pausedUntil_ = now.addSecs(*pause);
    dropped_ += static_cast<int>(queue_.size());
    queue_.clear();
    logI(QStringLiteral("Отправка отчётов об ошибках приостановлена на [") + QString::number(*pause) +
         QStringLiteral("] с"));
  }
  sendNext();
}

std::optional<int> SentryClient::retryAfterSeconds(int status, const QByteArray& retryAfter, const QByteArray& rateLimits,
                                                   const QDateTime& now) {
  if (!rateLimits.trimmed().isEmpty()) {
    if (std::optional<int> seconds = rateLimitSeconds(rateLimits)) return seconds;
  }
  if (status != 429) return std::nullopt;
  bool ok = false;
  const qint64 seconds = retryAfter.trimmed().toLongLong(&ok);
  if (ok) return clampSeconds(seconds);
  const QDateTime date = QDateTime::fromString(QString::fromLatin1(retryAfter.trimmed()), Qt::RFC2822Date);
  if (date.isValid()) return clampSeconds(now.secsTo(date));
  return kDefaultPauseSeconds;
}

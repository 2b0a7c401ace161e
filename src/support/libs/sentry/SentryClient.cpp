/*
 * Turns failures into JSON events and hands them to the transport one at a time. An event passes
 * sampling, the throttle, the masking of its exception texts and the adding of scope data before
 * it becomes an envelope in the queue; the result of one send starts the next. A wait read from
 * the reply headers empties the queue and turns new events away until the steady clock has passed
 * it. Events refused or emptied from the queue are handed back to the throttle, whose counts
 * travel with the next event that is queued. Sending needs a successful start().
 */
#include "support/libs/sentry/SentryClient.h"

#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogMasking.h"
#include "support/libs/rest/TlsTrust.h"
#include "support/libs/sentry/SentryEvent.h"

#include <QCoreApplication>
#include <QPointer>
#include <QRandomGenerator>
#include <QSysInfo>
#include <algorithm>

namespace {

// Built on the transport's thread; a CA file that cannot be used is logged on the
// client's own thread.
SentryTransport::Trust trustFor(const QString& caFile, QObject* context) {
  QPointer<QObject> owner(context);
  return [caFile, owner] {
    QString error;
    QSslConfiguration configuration = TlsTrust::configuration(caFile, &error);
    // Runs later on the context's thread, so the lambda copies the text: the local is gone by
    // then.
    if (!error.isEmpty() && owner)
      QMetaObject::invokeMethod(owner, [error] { logE(QStringLiteral("Дополнительные сертификаты не загружены: ") + error); },
                                Qt::QueuedConnection);
    return configuration;
  };
}

constexpr int kMaxPauseSeconds = 86400;
constexpr int kDefaultPauseSeconds = 60;

// Takes 64 bits so that a huge header value is cut to one day before it is narrowed to int; a
// negative wait becomes 0.
int clampSeconds(qint64 seconds) {
  return static_cast<int>(std::clamp<qint64>(seconds, 0, kMaxPauseSeconds));
}

// The categories an error event counts under.
bool isErrorCategory(const QByteArray& category) {
  return category == "error" || category == "default";
}

struct RateLimits {
  bool understood = false;        // at least one entry could be read
  std::optional<int> errorWait;   // the longest wait that applies to error events
};

// "60:error;transaction:organization, 2700::project". A limit names the categories it
// applies to; none named means every category. Limits on other categories (transactions,
// sessions, attachments) leave error events alone.
RateLimits rateLimits(const QByteArray& header) {
  RateLimits limits;
  // In the example above the first entry names "error" and gives 60; the second has an empty
  // category field, so it applies too, and its longer 2700 is the result.
  for (const QByteArray& entry : header.split(',')) {
    const QList<QByteArray> fields = entry.trimmed().split(':');
    bool ok = false;
    // value() gives an empty array for a missing field, so an entry without a colon stays in
    // range. An entry that does not start with a number is skipped and does not make the header
    // understood.
    const qint64 seconds = fields.value(0).trimmed().toLongLong(&ok);
    if (!ok) continue;
    limits.understood = true;
    bool applies = true;
    bool named = false;
    for (const QByteArray& category : fields.value(1).split(';')) {
      const QByteArray name = category.trimmed();
      if (name.isEmpty()) continue;
      // The first named category ends "applies to everything"; from then on only a match sets it
      // again. "transaction;error" takes applies from true to false and back to true.
      if (!named) applies = false;
      named = true;
      applies = applies || isErrorCategory(name);
    }
    if (applies) limits.errorWait = std::max(limits.errorWait.value_or(0), clampSeconds(seconds));
  }
  return limits;
}

// Sentry drops a tag whose value is over 200 characters or holds a line break, and a key
// over 32 characters or with other characters than these.
constexpr qsizetype kMaxTagValue = 200;
constexpr qsizetype kMaxTagKey = 32;

// The first cut, at 400 units, bounds the work on a huge text and still leaves room for blanks
// that trimming removes before the final cut to 200.
std::string tagValue(const QString& value) {
  QString line = value.left(kMaxTagValue * 2);
  for (QChar& c : line) {
    // The line and paragraph separators are not control characters in Unicode, so they are tested
    // by themselves.
    if (c.category() == QChar::Other_Control || c == QChar::LineSeparator || c == QChar::ParagraphSeparator) c = u' ';
  }
  line = line.trimmed();
  if (line.size() > kMaxTagValue) {
    qsizetype cut = kMaxTagValue;
    // Cutting between the halves of a surrogate pair would leave half a character at the end; the
    // text then stops at 199 units.
    if (line.at(cut - 1).isHighSurrogate()) --cut;
    line.truncate(cut);
  }
  return line.toStdString();
}

// Works on bytes, so a letter that takes two bytes in UTF-8 becomes two underscores and counts as
// two of the 32.
std::string tagKey(const std::string& key) {
  std::string cleaned;
  for (const char c : key) {
    if (static_cast<qsizetype>(cleaned.size()) == kMaxTagKey) break;
    const bool allowed = (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9') || c == '_' ||
                         c == '.' || c == ':' || c == '-';
    cleaned += allowed ? c : '_';
  }
  return cleaned;
}

// Every tag as Sentry keeps it, whoever set it (reply bodies fill some of them).
Json cleanTags(const Json& tags) {
  Json cleaned = Json::object();
  for (const auto& [key, value] : tags.items()) {
    const std::string name = tagKey(key);
    if (name.empty()) continue;
    // Values that are not strings are kept as their JSON text: 5 becomes "5" and true becomes
    // "true".
    const QString text = value.is_string() ? QString::fromStdString(value.get<std::string>()) : QString::fromStdString(value.dump());
    const std::string line = tagValue(text);
    // Two keys that clean to the same name share one entry, and the one visited later wins.
    if (!line.empty()) cleaned[name] = line;
  }
  return cleaned;
}

Json osContext() {
  return Json{{"type", "os"},
              {"name", QSysInfo::productType().toStdString()},
              {"version", QSysInfo::productVersion().toStdString()},
              {"kernel_version", (QSysInfo::kernelType() + u' ' + QSysInfo::kernelVersion()).toStdString()}};
}

}  // namespace

SentryClient::SentryClient(Clock& clock) : clock_(clock), context_(std::make_unique<QObject>()) {}

SentryClient::~SentryClient() {
  shutdown();
}

// Once started, further calls return true and ignore their options. After a failure it may be
// called again with another DSN, but only the first failure is logged.
bool SentryClient::start(SentryOptions options) {
  if (dsn_) return true;
  const bool firstTry = !startTried_;
  startTried_ = true;
  // Taken out before the DSN is parsed: if parsing fails they are discarded with this local, and
  // startTried_ keeps captureEvent() from collecting more.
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
  options_ = std::move(options);
  // With a limit of 0 enqueue() would refuse every event, even with an empty queue.
  options_.maxQueued = std::max(1, options_.maxQueued);
  transport_ = std::make_unique<SentryTransport>(trustFor(options_.caCertificatesFile, context_.get()), options_.timeout);
  // Bound to context_, so the connection ends with the client and the captured this is not used
  // afterwards.
  if (auto* app = QCoreApplication::instance())
    QObject::connect(app, &QCoreApplication::aboutToQuit, context_.get(), [this] { shutdown(); });
  // Must be set before the early events are replayed: without it captureEvent() would discard
  // them, as startTried_ is already true.
  dsn_ = std::move(dsn);
  logI(QStringLiteral("Отправка отчётов об ошибках включена, проект [") + dsn_->projectId() + u']');
  for (Json& event : early) captureEvent(std::move(event));
  return true;
}

// Can run twice, at aboutToQuit and again from the destructor.
void SentryClient::shutdown() {
  if (transport_) transport_->shutdown();
  queue_.clear();
}

bool SentryClient::admit(const QString& fingerprint, const QString& onceKey) {
  const SteadyTime now = clock_.steadyNow();
  // A repeated onceKey ends here, before the throttle's own admit() is asked.
  if (!onceKey.isEmpty() && !throttle_.firstFor(onceKey, fingerprint, now)) return false;
  return throttle_.admit(fingerprint, now);
}

void SentryClient::addScope(Json& event) const {
  const SentryScope scope = scopeProvider_ ? scopeProvider_() : SentryScope{};
  if (!scope.serverName.isEmpty() && !event.contains("server_name")) event["server_name"] = tagValue(scope.serverName);
  if (!event.contains("tags") || !event["tags"].is_object()) event["tags"] = Json::object();
  Json& tags = event["tags"];
  for (const auto& [name, value] : scope.tags) {
    // The event's own tags say more about its failure than the scope's.
    if (!value.isEmpty() && !tags.contains(name.toStdString())) tags[name.toStdString()] = tagValue(value);
  }
  // Cleaned after the merge, so the event's own tags and the scope's names go through the same
  // rules.
  tags = cleanTags(tags);
  if (!event.contains("contexts") || !event["contexts"].is_object()) event["contexts"] = Json::object();
  Json& contexts = event["contexts"];
  // Replaces "os" and "app" if the event brought them; its other contexts stay.
  contexts["os"] = osContext();
  Json app{{"type", "app"}};
  if (!options_.appName.isEmpty()) app["app_name"] = options_.appName.toStdString();
  if (!options_.appVersion.isEmpty()) app["app_version"] = options_.appVersion.toStdString();
  if (!options_.appBuild.isEmpty()) app["app_build"] = options_.appBuild.toStdString();
  contexts["app"] = app;
}

void SentryClient::captureEvent(Json event, const QString& onceKey) {
  if (!event.is_object()) return;
  // Stamped before the start check, so an event that waits for start() keeps the time of its
  // failure.
  if (!event.contains("timestamp")) event["timestamp"] = SentryEvent::timestamp(clock_.now()).toStdString();
  if (!dsn_) {
    // Failures of the start-up steps before the client starts are sent once it has.
    if (!startTried_ && static_cast<int>(early_.size()) < kMaxEarlyEvents) early_.push_back(std::move(event));
    return;
  }
  // The draw lies in [0, 1): a rate of 0.25 keeps draws below 0.25, and a rate of 0 keeps none.
  // Events sampled out do not reach the throttle.
  if (options_.sampleRate < 1.0 && QRandomGenerator::global()->generateDouble() >= options_.sampleRate) return;
  // Taken before masking and scope data change the event; the same value follows it into the
  // queue.
  const QString fingerprint = SentryThrottle::fingerprint(event);
  if (!admit(fingerprint, onceKey)) return;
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
  addScope(event);
  enqueue(std::move(event), fingerprint);
}

void SentryClient::captureException(std::exception_ptr error, const QString& stackTrace, const QString& mechanism,
                                    bool handled) {
  const SentryEvent::Described described = SentryEvent::describe(error);
  captureEvent(SentryEvent::exception(described.type, described.value, mechanism, handled, stackTrace));
}

void SentryClient::captureUnhandled(const QString& error, const QString& stackTrace, bool handled) {
  Json event = SentryEvent::exception(QStringLiteral("UnhandledError"), error, QStringLiteral("unhandled"), handled, stackTrace);
  // Set before captureEvent(), which fills in "error" only where no level is present.
  if (!handled) event["level"] = "fatal";
  captureEvent(std::move(event));
}

// The pause runs out by comparison alone, without a timer or a reset, and changes of the wall
// clock do not affect it.
bool SentryClient::isPaused() const {
  return pausedUntil_ && clock_.steadyNow() < *pausedUntil_;
}

void SentryClient::enqueue(Json event, const QString& fingerprint) {
  // The event being sent has already left queue_, so with a limit of 30 up to 31 can be
  // outstanding.
  if (isPaused() || static_cast<int>(queue_.size()) >= options_.maxQueued) {
    ++dropped_;
    throttle_.hold(fingerprint, clock_.steadyNow());
    return;
  }
  // Taken only now: an event that cannot be queued must not take the counts with it.
  const Json heldBack = throttle_.takeHeldBack(clock_.now(), clock_.steadyNow());
  if (!heldBack.is_null()) {
    if (!event.contains("extra") || !event["extra"].is_object()) event["extra"] = Json::object();
    event["extra"]["held_back"] = heldBack;
  }
  // The envelope is built here, so later changes of scope do not reach events already waiting.
  queue_.push_back({SentryEvent::envelope(event, clock_.now()), fingerprint});
  sendNext();
}

void SentryClient::dropQueued() {
  dropped_ += static_cast<int>(queue_.size());
  // Must come before clear(), because the fingerprints live in the queue entries.
  for (const Queued& queued : queue_) throttle_.hold(queued.fingerprint, clock_.steadyNow());
  queue_.clear();
}

void SentryClient::sendNext() {
  // Both enqueue() and onSent() call this; the inFlight_ test is what keeps sending to one event
  // at a time.
  if (inFlight_ || queue_.empty() || !transport_ || !dsn_) return;
  if (isPaused()) {
    dropQueued();
    return;
  }
  QByteArray body = std::move(queue_.front().envelope);
  // Removed before the outcome is known: an event whose sending fails is not put back.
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
  // Checked for every status, since a successful reply can carry rate limits too.
  if (std::optional<int> pause = retryAfterSeconds(result.status, result.retryAfter, result.rateLimits, now)) {
    pausedUntil_ = clock_.steadyNow() + std::chrono::seconds(*pause);
    dropQueued();
    logI(QStringLiteral("Отправка отчётов об ошибках приостановлена на [") + QString::number(*pause) +
         QStringLiteral("] с"));
  }
  // Goes on after a failure as well; after a pause the queue is empty and this returns at once.
  sendNext();
}

std::optional<int> SentryClient::retryAfterSeconds(int status, const QByteArray& retryAfter, const QByteArray& rateLimits,
                                                   const QDateTime& now) {
  // The header, when it can be read, says it all: a 429 that limits transactions only
  // leaves error reports going.
  if (!rateLimits.trimmed().isEmpty()) {
    // The :: is needed because the parameter of the same name hides the function.
    const RateLimits limits = ::rateLimits(rateLimits);
    if (limits.understood) return limits.errorWait;
  }
  // Retry-After counts only with a 429, and only when the rate limit header is blank or
  // unreadable.
  if (status != 429) return std::nullopt;
  bool ok = false;
  const qint64 seconds = retryAfter.trimmed().toLongLong(&ok);
  if (ok) return clampSeconds(seconds);
  // The header may hold a date instead of seconds; one 90 seconds ahead gives 90, one already past
  // gives 0.
  const QDateTime date = QDateTime::fromString(QString::fromLatin1(retryAfter.trimmed()), Qt::RFC2822Date);
  if (date.isValid()) return clampSeconds(now.secsTo(date));
  return kDefaultPauseSeconds;
}

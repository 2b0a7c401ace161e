/*
 * Queues log events in memory and posts them as JSON to a log service, on a timer or in a bounded
 * flush. sendLogs copies the pending events into a batch and leaves them in the queue; the outcome
 * of the push decides which are removed, so a push that got no answer is repeated with the newer
 * events added. A non-null reply_ marks a push in flight and keeps a second from starting;
 * success, failure and timeout all arm the timer again. Whatever leaves the queue must also leave
 * labelsOf_, which is keyed by raw pointer.
 */
#include "app/services/diagnostics/ServiceLogSender.h"

#include "app/models/context/AppContext.h"
#include "branding/config/Config.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/rest/TlsTrust.h"
#include "support/utils/DateTimeText.h"

#include <QEventLoop>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QNetworkRequest>
#include <QRegularExpression>
#include <QTimer>
#include <algorithm>
#include <unordered_set>

namespace {

constexpr int kMaxReplyTextInLog = 1000;

std::chrono::system_clock::time_point toSystem(const QDateTime& time) {
  return std::chrono::system_clock::time_point(std::chrono::milliseconds(time.toMSecsSinceEpoch()));
}

// A reply body as one bounded line of a log message.
QString oneLine(const QByteArray& body) {
  // A UTF-8 character takes at most four bytes, so 4000 bytes are enough for 1000 characters and a
  // huge body is never decoded whole.
  QString text = QString::fromUtf8(body.left(kMaxReplyTextInLog * 4)).left(kMaxReplyTextInLog);
  return text.simplified();
}

qsizetype bytesOf(const LogEvent& event) {
  // Counts UTF-16 units at two bytes each: a message of 100 and an error of 50 make 300 bytes.
  return (event.message.size() + (event.error ? event.error->size() : 0)) * qsizetype(sizeof(QChar));
}

}  // namespace

ServiceLogSender::ServiceLogSender(Clock& clock, LabelSource labels) : clock_(clock), labels_(std::move(labels)) {}

ServiceLogSender::~ServiceLogSender() {
  timeout_.reset();
  timer_.reset();
  if (reply_) {
    // abort() emits finished, so the handler that calls back into this object is disconnected
    // first.
    reply_->disconnect();
    reply_->abort();
    reply_->deleteLater();
    reply_ = nullptr;
  }
}

// The count is checked before the append, so the queue may hold 1001 events afterwards; the next
// call drops one before adding its own. The byte bound is checked after the append and always
// leaves the newest event, even one that is over the bound by itself.
void ServiceLogSender::addLog(const LogEvent& event) {
  ++appended_;
  // The line that says what was lost goes over the bound by one rather than lose a line itself.
  const bool bounded = !sayingLost_;
  while (bounded && static_cast<int>(pending_.size()) > maxPending) dropOldestPending();
  pending_.push_back(std::make_shared<const LogEvent>(event));
  pendingBytes_ += bytesOf(event);
  while (bounded && pendingBytes_ > maxPendingBytes && pending_.size() > 1) dropOldestPending();
}

void ServiceLogSender::dropOldestPending() {
  countLost(*pending_.front());
  // A later event could be allocated at the same address and would inherit these labels if the
  // entry stayed.
  labelsOf_.erase(pending_.front().get());
  pendingBytes_ -= bytesOf(*pending_.front());
  pending_.pop_front();
}

template <class Predicate>
size_t ServiceLogSender::erasePending(Predicate predicate, Loss loss) {
  // The predicate may have side effects (removeBatch passes one that has), so it is asked once per
  // event. The byte total is then rebuilt from the events that remain.
  const size_t removed = std::erase_if(pending_, [&](const Event& event) {
    if (!predicate(event)) return false;
    if (loss == Loss::Counted) countLost(*event);
    labelsOf_.erase(event.get());
    return true;
  });
  pendingBytes_ = 0;
  for (const Event& event : pending_) pendingBytes_ += bytesOf(*event);
  return removed;
}

void ServiceLogSender::countLost(const LogEvent& event) {
  // Events need not be lost in time order, so both ends of the range are compared; the first loss
  // sets both.
  if (lost_.count == 0 || event.time < lost_.first) lost_.first = event.time;
  if (lost_.count == 0 || event.time > lost_.last) lost_.last = event.time;
  ++lost_.count;
}

void ServiceLogSender::sayLost() {
  if (lost_.count == 0) return;
  const auto localText = [](std::chrono::system_clock::time_point time) {
    const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
    return DateTimeText::defaultText(QDateTime::fromMSecsSinceEpoch(ms));
  };
  const QString text = QStringLiteral("dropped %1 log lines between %2 and %3")
                           .arg(lost_.count)
                           .arg(localText(lost_.first), localText(lost_.last));
  // The count is cleared before logging, since the text already holds it and any later loss
  // belongs to the next line. While sayingLost_ is set, addLog drops nothing to make room.
  lost_ = Lost{};
  sayingLost_ = true;
  const int appendedBefore = appended_;
  logW(text);
  // Normally the logger hands the line back through its shipping output; without that
  // output it is queued here, so it is shipped all the same.
  if (appended_ == appendedBefore) addLog(LogEvent{LogLevel::Warning, text, std::nullopt, std::chrono::system_clock::now()});
  sayingLost_ = false;
}

// The configured interval is held between 10 and 3600 seconds, so 5 becomes 10; without a Config
// the default period stays.
void ServiceLogSender::init() {
  if (const Config* config = registered<Config>())
    period_ = std::chrono::seconds(std::clamp(config->logPushIntervalSeconds, 10, 3600));
  updateTimer();
}

void ServiceLogSender::updateTimer(std::optional<std::chrono::seconds> delay) {
  timer_.reset();
  timer_ = clock_.singleShot(delay.value_or(period_), [this] { sendLogs(); });
}

void ServiceLogSender::sendLogs() {
  // The timer need not be armed here, because the end of the running push does it.
  if (reply_) return;  // one push at a time
  timer_.reset();
  // Both steps come before the batch is copied, so expired events stay out of it and the line
  // about lost events goes with this push.
  removeOldLogs();
  sayLost();
  const Config* config = registered<Config>();
  if (!config || config->logPushUrl.trimmed().isEmpty()) {
    // No log service in this deployment: keep collecting (bounded) and look again later.
    updateTimer();
    return;
  }
  // The batch shares ownership of its events. Those the bound drops during the push stay alive, so
  // their addresses cannot be reused before removeBatch compares them.
  Batch batch(pending_.begin(), pending_.end());
  labelBatch(batch);
  try {
    const QUrl url(config->logPushUrl.trimmed(), QUrl::StrictMode);
    const QString scheme = url.scheme().toLower();
    if (!url.isValid() || (scheme != QLatin1String("https") && scheme != QLatin1String("http")))
      throw std::runtime_error("the log push URL is not an http(s) URL");
    // With the replace handler, invalid UTF-8 in a string becomes a replacement character instead
    // of making dump() throw and the push fail.
    const QByteArray body = QByteArray::fromStdString(getBody(batch).dump(-1, ' ', false, Json::error_handler_t::replace));
    QNetworkRequest request(url);
    QString tlsError;
    TlsTrust::apply(request, config->caCertificatesFile, &tlsError);
    request.setRawHeader("Content-Type", "application/json");
    request.setRawHeader("X-Scope-OrgID", config->logTenant.toUtf8());
    request.setRawHeader("Authorization", authorization());
    if (!network_) network_ = std::make_unique<QNetworkAccessManager>();
    batch_ = std::move(batch);
    reply_ = network_->post(request, body);
    QObject::connect(reply_, &QNetworkReply::finished, reply_, [this] { onPushFinished(batch_); });
    timeout_ = clock_.singleShot(pushTimeout, [this] { onPushTimedOut(); });
  } catch (const std::exception& e) {
    // Status stays 0 here, so the events are kept and tried again after the normal period.
    onErrorLogSend(Failure{QString::fromUtf8(e.what())}, batch);
  }
}

void ServiceLogSender::onPushFinished(const Batch& sent) {
  timeout_.reset();
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  // `sent` refers to batch_ itself, so it is copied before batch_ is cleared.
  const Batch batch = sent;
  batch_.clear();
  reply->deleteLater();
  const QVariant status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute);
  // No status code means that no HTTP answer came, as when the connection fails; the failure then
  // keeps status 0.
  if (!status.isValid()) {
    onErrorLogSend(Failure{reply->errorString()}, batch);
    return;
  }
  const QString code = QString::number(status.toInt());
  if (code.startsWith(u'2')) {
    onSuccessLogSend(batch);
    return;
  }
  Failure failure;
  failure.status = status.toInt();
  failure.retryAfter = reply->rawHeader("Retry-After");
  // onErrorLogSend searches this text for the service's time limit, so the limit is found only
  // within the first 1000 characters of the reply.
  failure.text = QStringLiteral("Ошибка отправки логов код(") + code + QStringLiteral(") [") + oneLine(reply->read(kMaxReplyTextInLog * 4)) + u']';
  onErrorLogSend(failure, batch);
}

void ServiceLogSender::onPushTimedOut() {
  timeout_.reset();
  if (!reply_) return;
  QNetworkReply* reply = reply_;
  reply_ = nullptr;
  // Without the disconnect, abort() would emit finished and run onPushFinished with reply_ already
  // null.
  reply->disconnect();
  reply->abort();
  reply->deleteLater();
  const Batch batch = std::move(batch_);
  batch_.clear();
  onErrorLogSend(Failure{QStringLiteral("нет ответа за %1 с").arg(pushTimeout.count())}, batch);
}

void ServiceLogSender::onSuccessLogSend(const Batch& batch) {
  removeBatch(batch, Loss::Said);
  updateTimer();
}

// A 4xx other than 429 removes events, since the same batch would be refused again; no answer, a
// 5xx or a 429 keeps them for the next push. Lines logged here are not in the batch and so survive
// its removal.
void ServiceLogSender::onErrorLogSend(const Failure& failure, const Batch& batch) {
  logE(QStringLiteral("Ошибка при отправке логов в loki [") + failure.text + u']');
  std::optional<std::chrono::seconds> next;
  const bool rejected = failure.status >= 400 && failure.status <= 499;
  if (failure.status == 400 && failure.text.contains(QLatin1String("too far behind"))) {
    logI(QStringLiteral("Удаляем старые логи из-за ошибки таймстемпов"));
    // False also when the limit matched no pending event. The batch is then dropped whole, or the
    // same refusal would come back with every push.
    if (!removeLogsOlderThanAcceptableTime(failure.text)) {
      const int dropped = removeBatch(batch, Loss::Counted);
      logI(QStringLiteral("Отброшено логов: [%1], сервис отклонил их по времени без пригодной границы").arg(dropped));
    }
  } else if (failure.status == 429) {
    next = waitAsked(failure.retryAfter);
  } else if (rejected) {
    // Sending the same batch again would be refused again: it goes, the next ones can arrive.
    const int dropped = removeBatch(batch, Loss::Counted);
    logI(QStringLiteral("Отброшено логов: [%1], сервис отклонил пакет код(%2)").arg(dropped).arg(failure.status));
  }
  updateTimer(next);
}

void ServiceLogSender::removeOldLogs() {
  // maxAge is 86400 seconds, so events older than 24 hours go.
  const auto cutoff = toSystem(clock_.now()) - maxAge;
  // Said by the line below, with its own count.
  const auto removed = erasePending([cutoff](const Event& event) { return event->time < cutoff; }, Loss::Said);
  if (removed > 0) logI(QStringLiteral("Удалено старых логов: ") + QString::number(removed));
}

bool ServiceLogSender::removeLogsOlderThanAcceptableTime(const QString& text) {
  const std::optional<Instant> oldest = parseOldestAcceptableTimestamp(text);
  if (!oldest) return false;
  const auto limit = std::chrono::time_point_cast<std::chrono::system_clock::duration>(*oldest);
  const auto removed = erasePending([limit](const Event& event) { return event->time < limit; }, Loss::Counted);
  logI(QStringLiteral("Удалено ") + QString::number(removed) + QStringLiteral(" логов старше ") +
       DateTimeText::defaultText(*oldest));
  return removed > 0;
}

std::optional<Instant> ServiceLogSender::parseOldestAcceptableTimestamp(const QString& text) {
  static const QRegularExpression pattern(QStringLiteral("oldest acceptable timestamp is: ([0-9TZ:.+-]+)"));
  const QRegularExpressionMatch match = pattern.match(text);
  if (!match.hasMatch()) return std::nullopt;
  // The pattern also takes punctuation that ends the sentence, so "10:00:00Z." is cut back to
  // "10:00:00Z" before parsing.
  QString stamp = match.captured(1);
  while (!stamp.isEmpty() && QStringLiteral(":.+-").contains(stamp.back())) stamp.chop(1);
  std::optional<Instant> instant = iso8601::parse(stamp.toStdString());
  if (!instant) logE(QStringLiteral("Ошибка парсинга времени из ошибки Loki: [") + stamp + u']');
  return instant;
}

int ServiceLogSender::removeBatch(const Batch& batch, Loss loss) {
  std::unordered_set<const LogEvent*> sent;
  for (const Event& event : batch) sent.insert(event.get());
  // Matches by identity, not by content, and returns how many were still pending; events the bound
  // dropped during the push are not counted twice.
  return static_cast<int>(erasePending([&sent](const Event& event) { return sent.erase(event.get()) > 0; }, loss));
}

std::chrono::seconds ServiceLogSender::waitAsked(const QByteArray& retryAfter) const {
  bool ok = false;
  const qint64 seconds = retryAfter.trimmed().toLongLong(&ok);
  // The service can lengthen the wait but not shorten it: with a period of 300, an answer of 120
  // gives 300, 900 gives 900 and 7200 gives 3600. A Retry-After that is not a whole number, such
  // as an HTTP date, gives the period.
  if (!ok || seconds <= period_.count()) return period_;
  return std::chrono::seconds(std::min<qint64>(seconds, longestServiceWait.count()));
}

QByteArray ServiceLogSender::authorization() const {
  const Config& config = di<Config>();
  return "Basic " + (config.logPushUser + u':' + config.logPushPassword).toUtf8().toBase64();
}

// New events share one label object, built at most once per call, while events from an earlier
// push keep theirs. If three events failed under one order and two came under the next, getBody
// makes two streams.
void ServiceLogSender::labelBatch(const Batch& batch) {
  std::shared_ptr<const Json> current;
  for (const Event& event : batch) {
    auto& labels = labelsOf_[event.get()];
    if (labels) continue;
    if (!current) current = std::make_shared<const Json>(getStreamLabels());
    labels = current;
  }
}

// One stream per label set, in the order of their first events.
Json ServiceLogSender::getBody(const Batch& batch) const {
  std::vector<std::pair<const Json*, Batch>> streams;
  for (const Event& event : batch) {
    const auto known = labelsOf_.find(event.get());
    const Json* labels = known != labelsOf_.end() ? known->second.get() : nullptr;
    auto same = std::find_if(streams.begin(), streams.end(), [&](const auto& stream) {
      // The pointers settle the usual case cheaply; equal labels built in different pushes are
      // compared by value and still share a stream.
      return stream.first == labels || (stream.first && labels && *stream.first == *labels);
    });
    if (same == streams.end()) {
      streams.emplace_back(labels, Batch{});
      same = std::prev(streams.end());
    }
    same->second.push_back(event);
  }
  // An empty batch still yields one stream, with the current labels and no values.
  if (streams.empty()) return Json{{"streams", Json::array({getStream(batch)})}};
  Json body = Json::array();
  for (const auto& [labels, events] : streams)
    body.push_back(Json{{"stream", labels ? *labels : getStreamLabels()}, {"values", logsToJson(events)}});
  return Json{{"streams", body}};
}

std::string ServiceLogSender::labelValue(const std::string& value) {
  if (static_cast<qsizetype>(value.size()) <= maxLabelValueBytes) return value;
  // value[cut] is the first byte left out. If a two-byte character sits at 1023 and 1024, byte
  // 1024 is a continuation byte and the cut moves back to 1023, leaving the character out whole.
  size_t cut = static_cast<size_t>(maxLabelValueBytes);
  // Back to the start of a UTF-8 sequence.
  while (cut > 0 && (static_cast<unsigned char>(value[cut]) & 0xC0) == 0x80) --cut;
  return value.substr(0, cut);
}

// One deadline covers both waits: first the push in flight, then one more for what is still
// pending, including events the first push failed to deliver. The last reset undoes the timer
// armed by the end of a push, so none is left running.
void ServiceLogSender::flush(std::chrono::milliseconds limit) {
  const SteadyTime deadline = clock_.steadyNow() + limit;
  timer_.reset();
  waitForPush(deadline);
  if (!reply_ && !pending_.empty() && clock_.steadyNow() < deadline) {
    sendLogs();
    waitForPush(deadline);
  }
  timer_.reset();
}

// A nested event loop, bounded: the push's own reply handler runs inside it.
void ServiceLogSender::waitForPush(SteadyTime deadline) {
  if (!reply_) return;
  const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - clock_.steadyNow());
  if (left.count() <= 0) return;
  QEventLoop loop;
  // Queued, so the loop quits only after the push's own finished handler has run and reply_ is
  // free for the next push. If the push times out, its reply is disconnected and the timer below
  // ends the wait.
  QObject::connect(reply_, &QNetworkReply::finished, &loop, &QEventLoop::quit, Qt::QueuedConnection);
  QTimer::singleShot(left, &loop, &QEventLoop::quit);
  loop.exec();
}

Json ServiceLogSender::getStream(const Batch& batch) const {
  return Json{{"stream", getStreamLabels()}, {"values", logsToJson(batch)}};
}

Json ServiceLogSender::getStreamLabels() const {
  Json labels = Json::object();
  // guest_id is present even when empty, whereas the context labels are left out when they have no
  // value.
  labels["guest_id"] = labels_.terminalId ? labelValue(labels_.terminalId().toStdString()) : std::string();
  const AppContext* shown = labels_.context ? labels_.context() : nullptr;
  if (!shown) return labels;
  const AppContext& context = *shown;
  if (context.terminalId && !context.terminalId->empty()) labels["context_terminalID"] = labelValue(*context.terminalId);
  if (context.order) {
    if (context.order->number && !context.order->number->empty()) labels["context_orderNum"] = labelValue(*context.order->number);
    if (!context.order->id.empty()) labels["context_orderId"] = labelValue(context.order->id);
  }
  return labels;
}

Json ServiceLogSender::logsToJson(const Batch& batch) {
  Json values = Json::array();
  for (const Event& event : batch) {
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(event->time.time_since_epoch()).count();
    // The time is sent as a string of nanoseconds since the epoch: 1.5 seconds is 1500000
    // microseconds and becomes "1500000000".
    values.push_back(Json::array({std::to_string(micros * 1000), event->message.toStdString()}));
  }
  return values;
}

/*
 * Keeps one AMQP consumer on the display's queue and turns its deliveries into the order context
 * on screen. startListen() closes the old connection, connects, checks the queue and attaches a
 * listener; bodies then go through RabbitIngress and return to onReceived() or onDecoded(). There
 * accept() filters by address, kind, pairing and age, and applyContext() hands the newest survivor
 * to ServiceAppContext. listenGeneration_ ties callbacks and bodies to the consumer they came
 * from, so whatever an earlier one still delivers is skipped.
 */
#include "app/services/link/ServiceRabbit.h"

#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogText.h"
#include "support/libs/logger/LogMasking.h"
#include "app/models/link/RabbitMessage.h"
#include "app/services/link/AmqpService.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "app/services/link/ServiceTerminals.h"
#include "support/utils/DateTimeText.h"
#include "support/utils/ErrorText.h"
#include "support/utils/StdText.h"

#include <QRandomGenerator>

namespace {

QString timeText(const std::optional<Instant>& instant) {
  return instant ? DateTimeText::defaultText(*instant) : QStringLiteral("null");
}

// Milliseconds become microseconds, so 1500 ms gives 1500000; the result is never finer than a
// millisecond.
Instant toInstant(const QDateTime& time) {
  return Instant(std::chrono::microseconds(time.toMSecsSinceEpoch() * 1000));
}

QString randomConnectionPrefix() {
  static const char alphabet[] = "ABCDEFGHIJKLMNOPQRSTUVWXYZabcdefghijklmnopqrstuvwxyz0123456789";
  QString prefix;
  // bounded(62) yields 0 to 61, which covers the 62 letters and digits and leaves out the array's
  // closing zero.
  for (int i = 0; i < 8; ++i) prefix += QLatin1Char(alphabet[QRandomGenerator::global()->bounded(62)]);
  return prefix;
}

// Text from a message inside a summary: short, whatever the sender put there.
QString shortText(const std::string& text) {
  return LogText::bounded(StdText::of(text), 64);
}

// What the log keeps of a delivery: its kind, size, order and line count. Never the body:
// at every context a whole body in a debug line filled every log output, and it names the
// guest.
QString summaryOf(qsizetype size, const RabbitMessage& message) {
  QString text = QStringLiteral("method[") + shortText(message.method) + u']';
  // Other kinds of message have no task, so their summary is just the method and the size.
  if (const CreateTaskData* task = message.createTask()) {
    text += QStringLiteral(" task[") + shortText(task->method) + u']';
    if (const auto& order = task->payload.order) {
      text += QStringLiteral(" orderId[") + shortText(order->id) + QStringLiteral("] lines[") +
              QString::number(order->orderItems.size()) + u']';
    }
  }
  return text + QStringLiteral(" bytes[%1]").arg(size);
}

// A body that does not decode is logged masked, and only as much of it as a log entry keeps.
QString undecodedBody(const QByteArray& body) {
  constexpr qsizetype kMaxLoggedBytes = 2 * LogText::maxMessageLength;
  // The bytes are cut before the conversion and the masking, so both cost the same however long
  // the body is. A character split by the cut shows as a replacement mark.
  return LogMasking::maskText(QString::fromUtf8(body.left(kMaxLoggedBytes)));
}

// How much of an oversized body the log shows.
constexpr qsizetype kLoggedHeadBytes = 300;

ServiceConnectionHealth& health() {
  return di<ServiceConnectionHealth>();
}

}  // namespace

// Only the wall time follows the given clock; the steady time is the real steady_clock. A caller
// that has to control both needs the other constructor.
ServiceRabbit::ServiceRabbit(Clock& clock)
    : ServiceRabbit(clock, {[&clock] { return toInstant(clock.now()); }, [] { return std::chrono::steady_clock::now(); }}) {}

// Both handlers run on the thread that made the ingress, which is why pending_ and the ordering
// state are used without a lock.
ServiceRabbit::ServiceRabbit(Clock& clock, ContextOrdering::Clocks orderingClocks)
    : clock_(clock),
      ordering_(std::move(orderingClocks)),
      ingress_(std::make_unique<RabbitIngress>(RabbitIngress::Handlers{
          [this](std::vector<RabbitIngress::Incoming> batch, int dropped) { onReceived(std::move(batch), dropped); },
          [this](RabbitIngress::Incoming incoming) { onDecoded(std::move(incoming)); }})) {}

ServiceRabbit::~ServiceRabbit() = default;

AmqpSettings ServiceRabbit::connectionSettings(const RabbitMQConfig& config, const QString& componentKey) {
  AmqpSettings settings;
  settings.host = config.host;
  bool ok = false;
  const int port = StdText::of(config.port).toInt(&ok, 10);
  // Text that is no number, or a number outside 1 to 65535, falls back to the standard AMQP port:
  // "abc", "0" and "70000" all give 5672.
  settings.port = ok && port > 0 && port <= 65535 ? port : 5672;
  settings.virtualHost = config.vhost;
  settings.user = config.user;
  settings.password = config.password;
  settings.connectionName = (randomConnectionPrefix() + u'_' + componentKey).toStdString();
  settings.maxBodyBytes = RabbitMessage::bodyLimits.maxBytes;
  settings.headBytes = kLoggedHeadBytes;
  return settings;
}

QString ServiceRabbit::queueName() {
  // For terminal T1 and component display the queue is T1-display. The same text also serves as
  // the consumer tag in onConnected().
  return di<ServiceTerminals>().terminalId() + u'-' + di<Config>().componentKey;
}

// A call made while a start is under way gets the future of that start, and its own config is not
// used. Two starts at once would overwrite each other's AmqpService callbacks.
Future<ServiceRabbit::Done> ServiceRabbit::startListen(const RabbitMQConfig& config) {
  if (startListenInFlight_) {
    logI(QStringLiteral("Rabbit startListen: ожидаем завершение предыдущего"));
    return *startListenInFlight_;
  }
  Future<Done> started = start(config);
  // Stored before the callbacks are attached, so that a start which has already ended cannot clear
  // the field first and then be left in it.
  startListenInFlight_ = started;
  started.then([this](const Done&) { startListenInFlight_.reset(); },
               [this](std::exception_ptr) { startListenInFlight_.reset(); });
  return started;
}

Future<ServiceRabbit::Done> ServiceRabbit::start(const RabbitMQConfig& config) {
  logI(QStringLiteral("Rabbit startListen запрошен host[%1] port[%2] vhost[%3] user[%4]")
           .arg(StdText::of(config.host), StdText::of(config.port), StdText::of(config.vhost), StdText::of(config.user)));
  // Starting, stopping and attaching a consumer each raise the generation. From 5, this line makes
  // 6, stopListen() 7 and the new consumer 8, so listeners of generation 5 are mute from here on.
  ++listenGeneration_;
  Promise<Done> completion;
  // The limit covers the whole start, from closing the old connection to the attached consumer,
  // including the two-second wait after connecting.
  auto limit = std::shared_ptr<ClockTimer>(clock_.singleShot(kStartLimit, [completion]() mutable {
    completion.reject(std::make_exception_ptr(std::runtime_error("Rabbit startListen: таймаут подключения к AMQP")));
  }));
  // These callbacks share ownership of the timer and cancel it on either outcome.
  completion.future().then([limit](const Done&) { limit->cancel(); }, [limit](std::exception_ptr) { limit->cancel(); });

  // stopListen() resolves even when closing fails, so a success handler is enough here and a
  // broken old connection does not block the new one.
  stopListen(true).then([this, config, completion](const Done&) mutable {
    // The order of contexts is kept across reconnects: a stale redelivery after one must
    // not pass for new.
    AmqpService service(connectionSettings(config, di<Config>().componentKey));
    isAmqpCreated_ = true;
    // The callbacks are static members shared by every attempt. They are replaced before connect()
    // runs, so events of this connection reach this attempt's promise.
    AmqpService::connectedCallback = [this, completion]() mutable {
      // The queue is set up only two seconds after the connection. The timer is held in
      // connectedWait_, which stopListen() resets, so a stop within that time also gives up the
      // pending setup.
      connectedWait_ = clock_.singleShot(std::chrono::seconds(2), [this, completion]() mutable {
        onConnected().then([completion](const Done&) mutable { completion.resolve({}); },
                           [completion](std::exception_ptr error) mutable {
                             logE(QStringLiteral("Rabbit onConnected callback: ошибка"), ErrorText::of(error));
                             completion.reject(error);
                           });
      });
    };
    // While the start is still waiting, a disconnect or an error ends it at once instead of
    // letting it run into kStartLimit.
    AmqpService::disconnectedCallback = [this, completion]() mutable {
      onDisconnected();
      completion.reject(std::make_exception_ptr(std::runtime_error("Отключено от AMQP сервера.")));
    };
    AmqpService::errorCallback = [this, completion](std::exception_ptr error) mutable {
      onError(error);
      completion.reject(error);
    };
    // Success is left empty on purpose: being connected is not yet listening, and the start
    // resolves only once onConnected() has its consumer.
    AmqpService::connect().then([](const Done&) {},
                                [completion](std::exception_ptr error) mutable { completion.reject(error); });
  });
  return completion.future();
}

// The argument decides whether the stop is counted as a disconnect in the health summary. No
// reconnect is requested from here either way.
Future<ServiceRabbit::Done> ServiceRabbit::stopListen(bool suppressReconnect) {
  logI(QStringLiteral("Rabbit stopListen запрошен isConnected[%1] suppressReconnect[%2]")
           .arg(isConnected_ ? "true" : "false", suppressReconnect ? "true" : "false"));
  // Raised before the close begins, so deliveries and the end of the consumer that arrive while it
  // runs are already out of date and do not trigger a reconnect.
  ++listenGeneration_;
  connectedWait_.reset();
  auto finish = [this, suppressReconnect] {
    isConnected_ = false;
    if (!suppressReconnect) health().markRabbitDisconnected();
  };
  if (!isAmqpCreated_) {
    finish();
    return Future<Done>::ofValue({});
  }
  Promise<Done> done;
  AmqpService::close().then(
      [this, finish, done](const Done&) mutable {
        isAmqpCreated_ = false;
        finish();
        done.resolve({});
      },
      [this, finish, done](std::exception_ptr error) mutable {
        // A failed close is logged and then treated as a finished stop. Rejecting instead would
        // leave start(), which has no error handler for it, waiting for its time limit.
        logE(QStringLiteral("Rabbit stopListen: ошибка закрытия AMQP"), ErrorText::of(error));
        isAmqpCreated_ = false;
        finish();
        done.resolve({});
      });
  return done.future();
}

Future<ServiceRabbit::Done> ServiceRabbit::onConnected() {
  AmqpClient* client = AmqpService::getClient();
  const std::optional<int> channel = AmqpService::channel();
  logI(QStringLiteral("Подключено к AMQP серверу. client: ") + AmqpService::hashOf(client) + QStringLiteral(", channel: ") +
       (channel ? QString::number(*channel) : QStringLiteral("null")));
  health().markRabbitConnected();
  isConnected_ = true;
  if (!client) return Future<Done>::ofError(std::make_exception_ptr(std::logic_error("AMQP client не инициализирован")));

  const QString queue = queueName();
  Promise<Done> done;
  // Shared by all steps of the setup: channel, queue and consumer. It asks for a full reconnect
  // and also rejects, so whoever awaits the start learns of the failure too.
  auto failSetup = [this, queue, done](std::exception_ptr error) mutable {
    logE(QStringLiteral("Ошибка declare/consume очереди queue[") + queue + u']', ErrorText::of(error));
    isConnected_ = false;
    requestFullReconnect(QStringLiteral("rabbit_queue_setup_error"));
    done.reject(error);
  };
  auto declareAndConsume = [this, client, queue, done, failSetup](int channel) mutable {
    // Each broker answer is compared with this number. If it has changed, the answer belongs to an
    // earlier connection, and the setup ends quietly without attaching a consumer or asking for a
    // reconnect.
    const int session = AmqpService::sessionCounter();
    // A passive declare only checks that the queue exists and does not create it, so a missing
    // queue ends in failSetup.
    client->declareQueuePassive(channel, queue.toStdString())
        .then(
            [this, client, queue, channel, session, done, failSetup](const std::string& name) mutable {
              if (session != AmqpService::sessionCounter()) return done.resolve({});
              logI(QStringLiteral("onQueue Channel %1 name %2").arg(channel).arg(StdText::of(name)));
              client->consume(channel, name, queue.toStdString(), true)
                  .then(
                      [this, client, queue, channel, session, done](const std::string& tag) mutable {
                        if (session != AmqpService::sessionCounter()) return done.resolve({});
                        // The listener gets a fresh generation, which silences any listener
                        // attached before it.
                        const int generation = ++listenGeneration_;
                        logI(QStringLiteral("onConsumer Channel %1 queue %2").arg(channel).arg(queue));
                        listenToConsumer(client, tag, queue, generation);
                        done.resolve({});
                      },
                      failSetup);
            },
            failSetup);
  };
  if (channel) {
    declareAndConsume(*channel);
  } else {
    logI(QStringLiteral("Missing channel, создаём новый"));
    // The new channel is stored in AmqpService before it is used, so later calls to channel() and
    // the log lines that print it see the same one.
    client->openChannel().then(
        [declareAndConsume](const int& opened) mutable {
          logI(QStringLiteral("onChannel ") + QString::number(opened));
          AmqpService::setChannel(opened);
          declareAndConsume(opened);
        },
        failSetup);
  }
  return done.future();
}

// Each callback first compares its generation with the current one. Without that, the end of a
// consumer closed by stopListen() would look like a failure of its successor and start another
// reconnect.
void ServiceRabbit::listenToConsumer(AmqpClient* client, const std::string& tag, const QString& queue, int generation) {
  AmqpClient::Listener listener;
  listener.onDelivery = [this, generation](const AmqpClient::Delivery& delivery) {
    if (generation != listenGeneration_) return;
    loopWatch_.keepWatching();
    // An oversized delivery goes straight to its error report and never enters the ingress, so it
    // can be counted before smaller bodies that arrived earlier and still wait for decoding.
    if (delivery.oversized()) onOversizedMessage(delivery.body, delivery.size);
    else ingress_->submit(delivery.body, generation);
  };
  listener.onDropped = [this, generation](int dropped) {
    if (generation != listenGeneration_) return;
    // Deliveries dropped before they reached the ingress are counted the same way as those the
    // ingress drops: an empty batch with a number.
    onReceived({}, dropped);
  };
  listener.onFailure = [this, queue, generation](std::exception_ptr error) {
    if (generation != listenGeneration_) return;
    logE(QStringLiteral("Ошибка потока Rabbit consumer queue[") + queue + u']', ErrorText::of(error));
    health().markRabbitError(ErrorText::of(error));
    isConnected_ = false;
    requestFullReconnect(QStringLiteral("rabbit_consumer_error"));
  };
  // A consumer that ends without an error is counted as a disconnect rather than an error, but
  // leads to the same full reconnect.
  listener.onDone = [this, queue, generation] {
    if (generation != listenGeneration_) return;
    logI(QStringLiteral("Rabbit consumer завершен queue[") + queue + u']');
    health().markRabbitDisconnected();
    isConnected_ = false;
    requestFullReconnect(QStringLiteral("rabbit_consumer_done"));
  };
  client->listen(tag, std::move(listener));
}

// Only records the loss; the callback set in start() rejects the attempt afterwards.
void ServiceRabbit::onError(std::exception_ptr error) {
  const std::optional<int> channel = AmqpService::channel();
  logE(QStringLiteral("Потеря соединения Rabbit: ") + ErrorText::of(error) + QStringLiteral(" client: ") +
       AmqpService::hashOf(AmqpService::getClient()) + QStringLiteral(", channel: ") +
       (channel ? QString::number(*channel) : QStringLiteral("null")));
  health().markRabbitError(ErrorText::of(error));
  isConnected_ = false;
}

void ServiceRabbit::onDisconnected() {
  const std::optional<int> channel = AmqpService::channel();
  logI(QStringLiteral("Отключено от AMQP сервера. client: ") + AmqpService::hashOf(AmqpService::getClient()) +
       QStringLiteral(", channel: ") + (channel ? QString::number(*channel) : QStringLiteral("null")));
  health().markRabbitDisconnected();
  isConnected_ = false;
}

void ServiceRabbit::requestFullReconnect(const QString& reason) {
  // Tearing down a connection can end its consumer, and that must not ask for another reconnect
  // during a running one or after disposal.
  if (isDisposed_ || isReconnectRunning_) return;
  di<ServiceReconnectManager>().requestFullReconnect(reason);
}

void ServiceRabbit::ignore(const QString& reason) {
  health().markRabbitIgnored(reason);
}

void ServiceRabbit::onOversizedMessage(const QByteArray& head, qsizetype size) {
  // Never decoded nor logged whole: a junk body of many megabytes would cost its size
  // several times over in text copies and log lines.
  const QString reason = QStringLiteral("message of %1 bytes exceeds the limit of %2 bytes")
                             .arg(size)
                             .arg(RabbitMessage::bodyLimits.maxBytes);
  logE(QStringLiteral("Failed decode payload [size %1, head: %2]").arg(size).arg(LogMasking::maskText(QString::fromUtf8(head))),
       reason);
  // Oversized bodies do not pass through accept(), which counts the others, so they are counted as
  // received here.
  health().markRabbitMessageReceived();
  health().markRabbitDecodeError(reason);
  // Reported like any body that does not decode: the error client's throttle keeps a
  // stream of them to one report a minute.
  di<ServiceDiagnostics>().reportException(std::make_exception_ptr(std::length_error(reason.toStdString())));
}

// The synchronous way in: the body is decoded in full on this thread under the current generation,
// so an accepted context is drawn before the call returns. A body of exactly maxBytes still
// passes.
void ServiceRabbit::onMessage(const QByteArray& body) {
  if (body.size() > qsizetype(RabbitMessage::bodyLimits.maxBytes)) {
    onOversizedMessage(body.left(kLoggedHeadBytes), body.size());
    return;
  }
  onReceived({RabbitIngress::read(body, listenGeneration_)}, 0);
}

void ServiceRabbit::onReceived(std::vector<RabbitIngress::Incoming> batch, int dropped) {
  loopWatch_.keepWatching();
  if (dropped > 0) {
    logE(QStringLiteral("Игнор сообщений: очередь декодирования переполнена count[%1]").arg(dropped));
    for (int i = 0; i < dropped; ++i) {
      health().markRabbitMessageReceived();
      ignore(QStringLiteral("переполнение_очереди"));
    }
  }
  // Every message is checked in arrival order, but only the last accepted context is drawn. If P
  // is still being decoded and A, B and C are all accepted, A replaces P, B replaces A and C
  // replaces B: superseded is 3 and only C goes on.
  const RabbitIngress::Incoming* newest = nullptr;
  ContextOrdering::State orderingBefore;
  int superseded = 0;
  for (const RabbitIngress::Incoming& incoming : batch) {
    // Bodies of an earlier consumer are skipped before accept(), so they are neither counted nor
    // allowed to move the ordering.
    if (incoming.generation != listenGeneration_) continue;
    // accept() records the message's creation time in the ordering, so the state has to be copied
    // before it in case the full decode fails later.
    const ContextOrdering::State before = ordering_.state();
    if (!accept(incoming)) continue;
    // Accepted: the newest accepted context of the batch is the one drawn.
    if (newest || pending_) ++superseded;
    pending_.reset();
    newest = &incoming;
    orderingBefore = before;
  }
  if (superseded > 0) {
    logI(QStringLiteral("Контексты заменены более новым до показа count[%1]").arg(superseded));
    health().markContextsSuperseded(superseded);
  }
  if (!newest) return;
  // The ingress decodes the newest context of a batch in full, but that one may have been refused,
  // for instance as too old. The one accepted before it then has only its header and needs the
  // second pass.
  if (newest->message) {
    applyContext(*newest);
    return;
  }
  // The id lets onDecoded() recognise the answer. A newer accepted context resets pending_, which
  // turns a late answer into a no-op.
  pending_ = PendingContext{newest->id, orderingBefore};
  ingress_->decode(*newest);
}

void ServiceRabbit::onDecoded(RabbitIngress::Incoming incoming) {
  if (!pending_ || pending_->id != incoming.id) return;  // a newer context came meanwhile
  const PendingContext pending = *pending_;
  pending_.reset();
  if (incoming.messageError) {
    // A context that cannot be drawn must not count as the latest. If the ordering stood at 10:00
    // and the 10:05 context fails here, it returns to 10:00, and one from 10:03 is not judged
    // against 10:05.
    ordering_.restore(pending.orderingBefore);
    decodeFailed(incoming, incoming.messageError);
    return;
  }
  applyContext(incoming);
}

void ServiceRabbit::decodeFailed(const RabbitIngress::Incoming& incoming, std::exception_ptr error) {
  // Errors can also come after a good decode, from applying a config or a context; then the short
  // summary is logged instead of the masked body.
  const QString text = incoming.message ? summaryOf(incoming.body.size(), *incoming.message) : undecodedBody(incoming.body);
  logE(QStringLiteral("Failed decode payload [") + text + u']', ErrorText::of(error));
  health().markRabbitDecodeError(ErrorText::of(error));
  di<ServiceDiagnostics>().reportException(error);
}

// Returns true only for a context that should be drawn. Configuration updates are carried out in
// here and return false, as do ignored and broken messages. The received count goes up before any
// check, so it includes them all.
bool ServiceRabbit::accept(const RabbitIngress::Incoming& incoming) {
  const qsizetype size = incoming.body.size();
  QString received = QStringLiteral("bytes[%1]").arg(size);
  if (incoming.message) received = summaryOf(size, *incoming.message);
  else if (incoming.header)
    received = QStringLiteral("method[") + shortText(incoming.header->method) + QStringLiteral("] task[") +
               shortText(incoming.header->taskMethod) + QStringLiteral("] ") + received;
  logD(QStringLiteral("Received ") + received);
  health().markRabbitMessageReceived();
  // Must come before the header is used: after a header error there is no header to read.
  if (incoming.headerError || incoming.messageError) {
    decodeFailed(incoming, incoming.headerError ? incoming.headerError : incoming.messageError);
    return false;
  }
  const RabbitMessageHeader& header = *incoming.header;
  const QString expectedTerminal = di<ServiceTerminals>().terminalId();
  const QString expectedComponent = di<Config>().componentKey;
  const QString terminal = StdText::of(header.addresseeTerminalId);
  const QString component = StdText::of(header.addresseeComponent);
  // Both parts of the address have to match. A mismatch is counted as ignored, not as an error.
  if (terminal != expectedTerminal || component != expectedComponent) {
    logT(QStringLiteral("Игнор сообщения: не совпали terminalId или componentKey messageTerminalId[%1] expectedTerminalId[%2] "
                        "messageComponentKey[%3] expectedComponentKey[%4]")
             .arg(LogText::bounded(terminal, 64), expectedTerminal, LogText::bounded(component, 64), expectedComponent));
    ignore(QStringLiteral("несовпадение_terminal_или_component"));
    return false;
  }
  if (header.isConfigUpdate()) {
    try {
      // The message is present here because the ingress decodes each configuration update in full,
      // and one that failed has already returned above.
      di<ServiceTerminals>().updateConfig(incoming.message->updateConfig()->data);
    } catch (...) {
      decodeFailed(incoming, std::current_exception());
    }
    return false;
  }
  if (!header.isContext()) {
    logT(QStringLiteral("Игнор rabbit-сообщения с неподдерживаемым методом method[") + shortText(header.method) + u']');
    ignore(QStringLiteral("неподдерживаемый_метод"));
    return false;
  }
  const auto connection = di<ServicePayloads>().pluginConnection();
  // Without a pairing no context is accepted. This check stands before acceptOrder(), so a context
  // of another terminal cannot move the creation time that later ones are compared with.
  if (!connection || !header.contextTerminalId || *header.contextTerminalId != connection->terminalId) {
    logI(QStringLiteral("Игнор сообщения от другого терминала. messageTerminalId[%1] contextTerminalId[%2] payloadTerminalId[%3]")
             .arg(LogText::bounded(terminal, 64),
                  header.contextTerminalId ? shortText(*header.contextTerminalId) : QStringLiteral("null"),
                  connection ? StdText::of(connection->terminalId) : QStringLiteral("null")));
    ignore(QStringLiteral("несовпадение_payload_terminal"));
    return false;
  }
  return acceptOrder(header.createdAt, header.contextTerminalId);
}

bool ServiceRabbit::acceptOrder(const std::optional<Instant>& createdAt, const std::optional<std::string>& contextTerminal) {
  using Verdict = ContextOrdering::Verdict;
  // The decision comes with the times it was based on, and the log lines print those instead of
  // reading the clock again.
  const ContextOrdering::Decision decision = ordering_.decide(createdAt);
  const QString nowText = timeText(decision.now);
  if (decision.forgottenReference)
    logE(QStringLiteral("Сброс некорректного prevCreatedAt из будущего prevCreatedAt[%1] now[%2]")
             .arg(timeText(decision.forgottenReference), nowText));
  const QString args = QStringLiteral("prevCreatedAt[%1] newCreatedAt[%2] deltaMs[%3]")
                           .arg(timeText(decision.reference), timeText(createdAt))
                           .arg(decision.behind.count());
  // Verdicts that drop the message return from the switch; those that accept it break out and
  // reach apply() below, so a refused creation time never becomes the reference for later
  // messages.
  switch (decision.verdict) {
    case Verdict::DropFromFuture:
      logE(QStringLiteral("Игнор сообщения с подозрительным createdAt из будущего newCreatedAt[%1] now[%2]").arg(timeText(createdAt), nowText));
      ignore(QStringLiteral("createdAt_из_будущего"));
      return false;
    case Verdict::DropOld:
      logI(QStringLiteral("Игнор старого сообщения. ") + args);
      ignore(QStringLiteral("старое_сообщение"));
      return false;
    case Verdict::ApplyUnsorted:
      logI(QStringLiteral("Принимаем слегка несортированное сообщение ") + args);
      break;
    case Verdict::ApplyAfterClockStep:
      logW(QStringLiteral("Принимаем сообщение после перевода часов POS назад ") + args);
      break;
    case Verdict::ApplyWithoutTime:
      logI(QStringLiteral("Применяем контекст без createdAt prevCreatedAt[%1] contextTerminalId[%2]")
               .arg(timeText(decision.reference), contextTerminal ? shortText(*contextTerminal) : QStringLiteral("null")));
      break;
    case Verdict::Apply:
      break;
  }
  ordering_.apply(createdAt);
  return true;
}

void ServiceRabbit::applyContext(const RabbitIngress::Incoming& incoming) {
  // Needs a fully decoded context: onReceived() checks for the message first, and onDecoded() gets
  // here only when the decode succeeded.
  const CreateTaskData& task = *incoming.message->createTask();
  const AppContext& context = task.payload;
  const std::optional<Instant>& createdAt = task.createdAt;
  // Repairs are reported here rather than at decoding, so contexts that were replaced before being
  // drawn do not add to the counts.
  if (incoming.notes.any()) {
    logW(QStringLiteral("Контекст исправлен при декодировании обрезаноТекстов[%1] замененоСимволов[%2]")
             .arg(incoming.notes.textsCut)
             .arg(incoming.notes.charactersReplaced));
    health().markContextMended(incoming.notes.textsCut, incoming.notes.charactersReplaced);
  }
  const auto& order = context.order;
  logI(QStringLiteral("Применяем app context createdAt[%1] currentIikoScreen[%2] orderOpened[%3] orderId[%4] orderNumber[%5]")
           .arg(timeText(createdAt), context.currentIikoScreen ? shortText(*context.currentIikoScreen) : QStringLiteral("null"),
                context.orderOpened ? (*context.orderOpened ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null"),
                order ? shortText(order->id) : QStringLiteral("null"), order && order->number ? shortText(*order->number) : QStringLiteral("null")));
  try {
    di<ServiceAppContext>().setContext(context);
  } catch (...) {
    decodeFailed(incoming, std::current_exception());
    return;
  }
  // Reached only when setContext() did not throw, so a failed context counts as a decode error and
  // not as an update.
  health().markContextUpdated(createdAt);
}

Future<ServiceRabbit::Done> ServiceRabbit::onDispose() {
  // Set before the stop, so that nothing that happens while the connection closes can request a
  // reconnect.
  isDisposed_ = true;
  return stopListen(true);
}

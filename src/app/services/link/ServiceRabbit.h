#pragma once

#include "support/app/EventLoopWatch.h"
#include "support/libs/amqp/AmqpClient.h"
#include "support/libs/time/Iso8601.h"
#include "app/models/link/RabbitMQConfig.h"
#include "app/models/link/RabbitMessage.h"
#include "app/services/link/ContextOrdering.h"
#include "app/services/link/RabbitIngress.h"
#include "support/utils/Clock.h"
#include "support/utils/Future.h"

#include <QByteArray>
#include <optional>

// The live update channel: consumes the display's queue and applies the order contexts
// addressed to it, in time order.
class ServiceRabbit {
 public:
  using Done = std::monostate;

  static constexpr std::chrono::seconds kStartLimit{45};

  explicit ServiceRabbit(Clock& clock = Clock::current());
  // With the ordering's clocks given (tests drive the steady one).
  ServiceRabbit(Clock& clock, ContextOrdering::Clocks orderingClocks);
  ~ServiceRabbit();

  Future<Done> startListen(const RabbitMQConfig& config);
  Future<Done> stopListen(bool suppressReconnect = false);
  Future<Done> onConnected();
  void onDisconnected();
  void onError(std::exception_ptr error);
  // Decodes and applies one body on this thread (the consumer decodes on the ingress's).
  void onMessage(const QByteArray& body);
  // A batch from the decoding thread (bodies read to their head, some in full) and how many
  // were dropped before it: only the newest accepted context is drawn.
  void onReceived(std::vector<RabbitIngress::Incoming> batch, int dropped);
  // A body beyond the size limit, known by its head and size only.
  void onOversizedMessage(const QByteArray& head, qsizetype size);
  Future<Done> onDispose();

  const std::optional<Instant>& prevCreatedAt() const { return ordering_.reference(); }
  void setReconnectRunning(bool running) { isReconnectRunning_ = running; }

  // Settings of the broker connection for a connect reply.
  static AmqpSettings connectionSettings(const RabbitMQConfig& config, const QString& componentKey);
  static QString queueName();

 private:
  Future<Done> start(const RabbitMQConfig& config);
  void listenToConsumer(AmqpClient* client, const std::string& tag, const QString& queue, int generation);
  void requestFullReconnect(const QString& reason);
  void onDecoded(RabbitIngress::Incoming incoming);
  // The acceptance rules; gives true when the message is a context to apply.
  bool accept(const RabbitIngress::Incoming& incoming);
  bool acceptOrder(const std::optional<Instant>& createdAt, const std::optional<std::string>& contextTerminal);
  void applyContext(const RabbitIngress::Incoming& incoming);
  void decodeFailed(const RabbitIngress::Incoming& incoming, std::exception_ptr error);
  void ignore(const QString& reason);

  // The context accepted last and not yet drawn, waiting for its full decode.
  struct PendingContext {
    quint64 id = 0;
    ContextOrdering::State orderingBefore;
  };

  Clock& clock_;
  bool isConnected_ = false;
  ContextOrdering ordering_;
  std::optional<PendingContext> pending_;
  std::unique_ptr<RabbitIngress> ingress_;
  // While messages come in, a stall of the screen's thread is logged.
  EventLoopWatch loopWatch_;
  bool isAmqpCreated_ = false;
  bool isReconnectRunning_ = false;
  int listenGeneration_ = 0;
  bool isDisposed_ = false;
  std::optional<Future<Done>> startListenInFlight_;
  std::unique_ptr<ClockTimer> connectedWait_;
};

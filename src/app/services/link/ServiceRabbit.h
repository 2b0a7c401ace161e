#pragma once

#include "support/libs/amqp/AmqpClient.h"
#include "support/libs/time/Iso8601.h"
#include "app/models/link/RabbitMQConfig.h"
#include "app/models/link/RabbitMessage.h"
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
  static constexpr std::chrono::seconds kFutureLimit{300};
  static constexpr std::chrono::seconds kReorderTolerance{10};

  explicit ServiceRabbit(Clock& clock = Clock::current()) : clock_(clock) {}

  Future<Done> startListen(const RabbitMQConfig& config);
  Future<Done> stopListen(bool suppressReconnect = false);
  Future<Done> onConnected();
  void onDisconnected();
  void onError(std::exception_ptr error);
  void onMessage(const QByteArray& body);
  // A body beyond the size limit, known by its head and size only.
  void onOversizedMessage(const QByteArray& head, qsizetype size);
  Future<Done> onDispose();

  const std::optional<Instant>& prevCreatedAt() const { return prevCreatedAt_; }
  void setReconnectRunning(bool running) { isReconnectRunning_ = running; }

  // Settings of the broker connection for a connect reply.
  static AmqpSettings connectionSettings(const RabbitMQConfig& config, const QString& componentKey);
  static QString queueName();

 private:
  Future<Done> start(const RabbitMQConfig& config);
  void listenToConsumer(AmqpClient* client, const std::string& tag, const QString& queue, int generation);
  void requestFullReconnect(const QString& reason);
  void applyMessage(const RabbitMessage& message);
  void ignore(const QString& reason);

  Clock& clock_;
  bool isConnected_ = false;
  std::optional<Instant> prevCreatedAt_;
  bool isAmqpCreated_ = false;
  bool isReconnectRunning_ = false;
  int listenGeneration_ = 0;
  bool isDisposed_ = false;
  std::optional<Future<Done>> startListenInFlight_;
  std::unique_ptr<ClockTimer> connectedWait_;
};

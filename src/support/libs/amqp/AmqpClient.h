#pragma once

#include "support/libs/amqp/AmqpMailbox.h"
#include "support/libs/amqp/AmqpSettings.h"
#include "support/utils/Future.h"

#include <QByteArray>
#include <QObject>
#include <functional>
#include <map>
#include <memory>
#include <variant>

class AmqpWorker;

// An AMQP 0-9-1 client. The blocking protocol work (sockets, heartbeats, retries) runs
// on a thread of its own; every result, delivery and error comes back on the thread
// that owns this object, through its event loop. A frozen UI therefore never costs
// heartbeats.
class AmqpClient : public QObject {
  Q_OBJECT
 public:
  using Done = std::monostate;
  struct Delivery {
    QByteArray body;  // the whole body, or only its head when oversized
    std::string consumerTag;
    qsizetype size = 0;  // the size of the whole body
    bool oversized() const { return size > body.size(); }
  };
  struct Listener {
    std::function<void(const Delivery&)> onDelivery;
    std::function<void(std::exception_ptr)> onFailure;
    std::function<void()> onDone;
    // Deliveries dropped because this thread fell behind by more than the mailbox holds.
    std::function<void(int)> onDropped;
  };
  // How far the client's thread may fall behind the protocol thread.
  static constexpr size_t maxPendingDeliveries = 2048;
  static constexpr size_t maxPendingBytes = 64 * 1024 * 1024;

  explicit AmqpClient(AmqpSettings settings);
  ~AmqpClient() override;

  const AmqpSettings& settings() const { return settings_; }

  // Connection-level failures (lost socket, missed heartbeats, broker closing the connection).
  void setErrorListener(std::function<void(std::exception_ptr)> listener) { errorListener_ = std::move(listener); }

  // Opens a channel, connecting first when needed (with the configured attempts).
  Future<int> openChannel();
  // Passive declare: the queue must exist. Gives the queue name.
  Future<std::string> declareQueuePassive(int channel, const std::string& queue);
  // Starts a consumer; gives its tag. Deliveries go to the listener set with listen().
  Future<std::string> consume(int channel, const std::string& queue, const std::string& consumerTag, bool noAck);
  void listen(const std::string& consumerTag, Listener listener);
  Future<Done> closeChannel(int channel);
  // Closes the connection and ends the protocol thread.
  Future<Done> close();

 private:
  friend class AmqpWorker;
  void deliver(Delivery delivery);
  void drainMailbox();
  void consumerFailed(const std::string& tag, std::exception_ptr error);
  void consumerEnded(const std::string& tag);
  void connectionFailed(std::exception_ptr error);

  AmqpSettings settings_;
  std::shared_ptr<AmqpMailbox> mailbox_;
  std::shared_ptr<AmqpWorker> worker_;
  std::function<void(std::exception_ptr)> errorListener_;
  std::map<std::string, Listener> listeners_;
  std::map<std::string, std::vector<Delivery>> early_;
};

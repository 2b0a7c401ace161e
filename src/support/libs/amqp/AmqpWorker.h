#pragma once

#include "support/libs/amqp/AmqpException.h"
#include "support/libs/amqp/AmqpHeartbeat.h"
#include "support/libs/amqp/AmqpMailbox.h"
#include "support/libs/amqp/AmqpSettings.h"
#include "support/libs/amqp/AmqpWakeup.h"

#include <amqp.h>

#include <chrono>
#include <condition_variable>
#include <deque>
#include <functional>
#include <memory>
#include <mutex>
#include <set>
#include <string>

class AmqpClient;

// The protocol side of AmqpClient: owns the rabbitmq-c connection and runs every call
// on its own thread, in command order, pumping frames (and so heartbeats) in between.
class AmqpWorker : public std::enable_shared_from_this<AmqpWorker> {
 public:
  AmqpWorker(AmqpSettings settings, AmqpClient* owner, std::shared_ptr<AmqpMailbox> mailbox);
  ~AmqpWorker();

  void start();
  // Queues a command for the protocol thread.
  void post(std::function<void(AmqpWorker&)> command);
  // The owner is going away: nothing more is handed back, the thread winds down.
  void detach();
  // Runs fn on the owner's thread, when the owner still exists.
  void toOwner(std::function<void(AmqpClient&)> fn);

  // Protocol operations; protocol thread only; they throw AmqpException.
  int openChannel();
  std::string declareQueuePassive(int channel, const std::string& queue);
  std::string consume(int channel, const std::string& queue, const std::string& tag, bool noAck);
  void closeChannel(int channel);
  void closeConnection();

 private:
  void run();
  void connect();
  bool tryConnectOnce(std::string& error);
  void pump();
  // Takes the heartbeats over from the library once logged in.
  void startHeartbeat();
  // Sends a heartbeat when one is due; false (the connection lost) when the broker has been
  // silent for too long or the heartbeat could not be sent.
  bool keepAlive();
  void handleFrame(const amqp_frame_t& frame);
  void connectionLost(const AmqpException& error);
  void destroyConnection();
  void check(amqp_rpc_reply_t reply, const std::string& what, int channel);
  bool sleepInterruptibly(std::chrono::milliseconds delay);
  // How long the thread sleeps on an idle socket: until the next heartbeat is due.
  std::chrono::milliseconds idleWait() const;

  AmqpSettings settings_;
  std::mutex ownerMutex_;
  AmqpClient* owner_;
  std::shared_ptr<AmqpMailbox> mailbox_;

  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<std::function<void(AmqpWorker&)>> commands_;
  bool stopping_ = false;

  amqp_connection_state_t connection_ = nullptr;
  int nextChannel_ = 1;
  std::set<std::string> consumers_;
  AmqpWakeup wakeup_;
  std::chrono::steady_clock::time_point lastRead_ = std::chrono::steady_clock::now();
  AmqpHeartbeat heartbeat_;
};

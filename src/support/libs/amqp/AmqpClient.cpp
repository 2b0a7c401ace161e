/*
 * Gives the owner's thread a future-based front to AmqpWorker. Each request is posted to the
 * protocol thread as a command, and its result or exception comes back as a queued call that
 * settles the promise. Deliveries take another path: the worker fills the mailbox, drainMailbox()
 * empties it on the owner's thread, and deliver() sends each one to the listener of its consumer
 * tag or parks it in early_ until listen() is called.
 */
#include "support/libs/amqp/AmqpClient.h"

#include "support/libs/amqp/AmqpWorker.h"

namespace {

// Runs op on the protocol thread and completes the future on the owner's thread.
template <class T, class Op>
Future<T> runOnWorker(AmqpWorker& worker, Op op) {
  Promise<T> promise;
  worker.post([promise, op](AmqpWorker& self) mutable {
    // An exception from op has to be caught here: it would otherwise leave run() and end the
    // process.
    try {
      T value = op(self);
      self.toOwner([promise, value](AmqpClient&) mutable { promise.resolve(value); });
    } catch (...) {
      auto error = std::current_exception();
      self.toOwner([promise, error](AmqpClient&) mutable { promise.reject(error); });
    }
  });
  return promise.future();
}

}  // namespace

AmqpClient::AmqpClient(AmqpSettings settings)
    : settings_(std::move(settings)),
      mailbox_(std::make_shared<AmqpMailbox>(maxPendingDeliveries, maxPendingBytes)),
      worker_(std::make_shared<AmqpWorker>(settings_, this, mailbox_)) {
  worker_->start();
}

AmqpClient::~AmqpClient() {
  // After detach() returns, no further call is queued to this object; the thread is not joined and
  // ends by itself.
  worker_->detach();
}

Future<int> AmqpClient::openChannel() {
  return runOnWorker<int>(*worker_, [](AmqpWorker& worker) { return worker.openChannel(); });
}

Future<std::string> AmqpClient::declareQueuePassive(int channel, const std::string& queue) {
  return runOnWorker<std::string>(*worker_, [channel, queue](AmqpWorker& worker) {
    return worker.declareQueuePassive(channel, queue);
  });
}

Future<std::string> AmqpClient::consume(int channel, const std::string& queue, const std::string& consumerTag, bool noAck) {
  return runOnWorker<std::string>(*worker_, [channel, queue, consumerTag, noAck](AmqpWorker& worker) {
    return worker.consume(channel, queue, consumerTag, noAck);
  });
}

Future<AmqpClient::Done> AmqpClient::closeChannel(int channel) {
  return runOnWorker<Done>(*worker_, [channel](AmqpWorker& worker) {
    worker.closeChannel(channel);
    return Done{};
  });
}

Future<AmqpClient::Done> AmqpClient::close() {
  // Cleared first, so no listener hears of the end of its consumer during a deliberate close.
  listeners_.clear();
  early_.clear();
  return runOnWorker<Done>(*worker_, [](AmqpWorker& worker) {
    worker.closeConnection();
    return Done{};
  });
}

void AmqpClient::listen(const std::string& consumerTag, Listener listener) {
  listeners_[consumerTag] = std::move(listener);
  // extract() takes the parked deliveries out before they are replayed in arrival order, so they
  // are handed over once.
  auto early = early_.extract(consumerTag);
  if (!early.empty()) {
    for (const Delivery& delivery : early.mapped()) deliver(delivery);
  }
}

void AmqpClient::deliver(Delivery delivery) {
  auto it = listeners_.find(delivery.consumerTag);
  if (it == listeners_.end()) {
    early_[delivery.consumerTag].push_back(std::move(delivery));
    return;
  }
  if (it->second.onDelivery) it->second.onDelivery(delivery);
}

void AmqpClient::drainMailbox() {
  AmqpMailbox::Batch batch = mailbox_->takeAll();
  if (batch.dropped > 0) {
    // The mailbox counts drops without their tags, so every listener with onDropped gets the same
    // total.
    for (auto& [tag, listener] : listeners_)
      if (listener.onDropped) listener.onDropped(batch.dropped);
  }
  for (AmqpMailbox::Item& item : batch.items)
    deliver(Delivery{std::move(item.body), std::move(item.consumerTag), item.size});
}

void AmqpClient::consumerFailed(const std::string& tag, std::exception_ptr error) {
  auto it = listeners_.find(tag);
  if (it == listeners_.end()) return;
  // Copied and erased before the call, so onFailure may call listen() for the same tag again.
  Listener listener = it->second;
  listeners_.erase(it);
  if (listener.onFailure) listener.onFailure(error);
}

void AmqpClient::consumerEnded(const std::string& tag) {
  auto it = listeners_.find(tag);
  if (it == listeners_.end()) return;
  Listener listener = it->second;
  listeners_.erase(it);
  if (listener.onDone) listener.onDone();
}

void AmqpClient::connectionFailed(std::exception_ptr error) {
  if (errorListener_) errorListener_(error);
}

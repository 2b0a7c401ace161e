#pragma once

#include "app/models/link/RabbitMessage.h"
#include "app/models/link/RabbitMessageHeader.h"
#include "support/libs/json/JsonDecodeNotes.h"

#include <QByteArray>
#include <QObject>

#include <condition_variable>
#include <deque>
#include <exception>
#include <functional>
#include <memory>
#include <mutex>
#include <thread>
#include <vector>

// Decodes the bodies of the display's queue on a thread of its own, so the screen keeps
// drawing whatever arrives. Every body is read as far as its head (RabbitMessageHeader);
// only configuration updates and the newest context of each batch are decoded in full
// at once, other contexts only when the channel asks (decode()), since the newer one
// usually replaces them before they would be drawn. Results come back on the thread that
// made the ingress, in batches, in arrival order.
class RabbitIngress : public QObject {
 public:
  struct Incoming {
    quint64 id = 0;
    int generation = 0;  // of the consumer that received it
    QByteArray body;
    std::optional<RabbitMessageHeader> header;
    std::exception_ptr headerError;
    std::shared_ptr<const RabbitMessage> message;  // when decoded in full
    std::exception_ptr messageError;               // the full decode failed
    JsonDecodeNotes notes;                         // of the full decode
    bool decoded() const { return message || messageError; }
  };
  struct Handlers {
    // A batch of received bodies, and how many were dropped before it (too far behind).
    std::function<void(std::vector<Incoming>, int dropped)> received;
    // The full decode that decode() asked for.
    std::function<void(Incoming)> decoded;
  };

  // How far decoding may fall behind the broker.
  static constexpr size_t maxPendingBodies = 2048;
  static constexpr size_t maxPendingBytes = 64 * 1024 * 1024;

  explicit RabbitIngress(Handlers handlers);
  ~RabbitIngress() override;

  void submit(QByteArray body, int generation);
  // Decodes a received context in full; the result goes to Handlers::decoded.
  void decode(Incoming incoming);

  // Reads and decodes one body on the calling thread, in full.
  static Incoming read(QByteArray body, int generation = 0);
  static void readHeader(Incoming& incoming);
  static void readMessage(Incoming& incoming);

 private:
  void run();
  void process(std::vector<Incoming>& batch);
  void post(std::function<void()> work);
  void releaseMemoryAfterBurst(std::unique_lock<std::mutex>& lock);

  Handlers handlers_;
  std::mutex mutex_;
  std::condition_variable wake_;
  std::deque<Incoming> bodies_;
  size_t bytes_ = 0;
  int dropped_ = 0;
  std::deque<Incoming> decodes_;
  bool stopping_ = false;
  quint64 nextId_ = 1;
  size_t bytesSinceRelease_ = 0;
  // Shared with queued calls, so that none runs after the ingress is gone.
  std::shared_ptr<bool> alive_ = std::make_shared<bool>(true);
  std::thread thread_;
};

/*
 * Runs one worker thread that takes queued bodies, decodes them with the mutex released, and posts
 * the results to the owner's thread through the Qt event loop. submit() and decode() fill two
 * queues under the mutex and wake run(), which empties both in one go. Decode failures travel as
 * exception pointers inside the results, so a bad body does not end the thread.
 */
#include "app/services/link/RabbitIngress.h"

#include "support/app/MemoryTuning.h"

#include <QPointer>

namespace {

// Once this much has been decoded, the pages it freed are handed back when the burst ends.
constexpr size_t kReleaseAfterBytes = 8 * 1024 * 1024;
constexpr auto kBurstOver = std::chrono::milliseconds(1000);

}  // namespace

RabbitIngress::RabbitIngress(Handlers handlers) : handlers_(std::move(handlers)) {
  thread_ = std::thread([this] { run(); });
}

RabbitIngress::~RabbitIngress() {
  {
    // The flag changes under the mutex, or the worker could check it, miss the change and then
    // sleep through the wake-up. Bodies still queued are abandoned.
    std::lock_guard lock(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  thread_.join();
  *alive_ = false;
}

void RabbitIngress::submit(QByteArray body, int generation) {
  {
    std::lock_guard lock(mutex_);
    Incoming incoming;
    incoming.id = nextId_++;
    incoming.generation = generation;
    incoming.body = std::move(body);
    bytes_ += size_t(incoming.body.size());
    bodies_.push_back(std::move(incoming));
    // The oldest bodies go first, but the last one stays even if it alone is over the byte limit.
    // With 40 MiB waiting, a new 30 MiB body makes 70 MiB, so the 40 MiB one is dropped and bytes_
    // ends at 30 MiB.
    while (bodies_.size() > 1 && (bodies_.size() > maxPendingBodies || bytes_ > maxPendingBytes)) {
      bytes_ -= size_t(bodies_.front().body.size());
      bodies_.pop_front();
      ++dropped_;
    }
  }
  wake_.notify_all();
}

void RabbitIngress::decode(Incoming incoming) {
  {
    std::lock_guard lock(mutex_);
    decodes_.push_back(std::move(incoming));
  }
  wake_.notify_all();
}

void RabbitIngress::readHeader(Incoming& incoming) {
  try {
    incoming.header = RabbitMessageHeader::fromBody(std::string_view(incoming.body.constData(), size_t(incoming.body.size())));
  } catch (...) {
    incoming.headerError = std::current_exception();
  }
}

void RabbitIngress::readMessage(Incoming& incoming) {
  JsonDecodeNotes::Scope scope;
  try {
    incoming.message = std::make_shared<const RabbitMessage>(
        RabbitMessage::fromBody(std::string_view(incoming.body.constData(), size_t(incoming.body.size()))));
  } catch (...) {
    incoming.messageError = std::current_exception();
  }
  incoming.notes = scope.notes();
}

RabbitIngress::Incoming RabbitIngress::read(QByteArray body, int generation) {
  Incoming incoming;
  incoming.generation = generation;
  incoming.body = std::move(body);
  readHeader(incoming);
  if (!incoming.headerError) readMessage(incoming);
  return incoming;
}

void RabbitIngress::post(std::function<void()> work) {
  QMetaObject::invokeMethod(
      this, [alive = alive_, work = std::move(work)] { if (*alive) work(); }, Qt::QueuedConnection);
}

void RabbitIngress::releaseMemoryAfterBurst(std::unique_lock<std::mutex>& lock) {
  if (bytesSinceRelease_ < kReleaseAfterBytes) return;
  // True means new work or a stop came within the second: the byte count is kept, and release is
  // tried again after the next burst.
  if (wake_.wait_for(lock, kBurstOver, [this] { return stopping_ || !bodies_.empty() || !decodes_.empty(); })) return;
  bytesSinceRelease_ = 0;
  lock.unlock();
  MemoryTuning::releaseFreedMemory();
  lock.lock();
}

void RabbitIngress::run() {
  std::unique_lock lock(mutex_);
  for (;;) {
    wake_.wait(lock, [this] { return stopping_ || !bodies_.empty() || !decodes_.empty(); });
    if (stopping_) return;
    std::deque<Incoming> decodes = std::move(decodes_);
    decodes_.clear();
    std::vector<Incoming> batch(std::make_move_iterator(bodies_.begin()), std::make_move_iterator(bodies_.end()));
    bodies_.clear();
    const int dropped = std::exchange(dropped_, 0);
    bytesSinceRelease_ += std::exchange(bytes_, 0);
    lock.unlock();

    // Requested decodes are posted before the new batch, so the owner sees the older context's
    // result first.
    for (Incoming& incoming : decodes) {
      readMessage(incoming);
      post([this, incoming = std::move(incoming)]() mutable { handlers_.decoded(std::move(incoming)); });
    }
    if (!batch.empty() || dropped > 0) {
      process(batch);
      post([this, batch = std::move(batch), dropped]() mutable { handlers_.received(std::move(batch), dropped); });
    }

    lock.lock();
    if (bodies_.empty() && decodes_.empty()) releaseMemoryAfterBurst(lock);
  }
}

void RabbitIngress::process(std::vector<Incoming>& batch) {
  Incoming* newestContext = nullptr;
  for (Incoming& incoming : batch) {
    readHeader(incoming);
    if (incoming.headerError) continue;
    if (incoming.header->isConfigUpdate()) readMessage(incoming);
    else if (incoming.header->isContext()) newestContext = &incoming;
  }
  // For contexts A, B and C in one batch only C is decoded here; A and B keep just their header.
  if (newestContext) readMessage(*newestContext);
}

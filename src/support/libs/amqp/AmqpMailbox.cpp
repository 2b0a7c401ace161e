/*
 * Queues deliveries under one mutex, where push() trims the oldest past the limits and takeAll()
 * empties everything and rearms the wake-up.
 */
#include "support/libs/amqp/AmqpMailbox.h"

bool AmqpMailbox::push(Item item) {
  std::lock_guard lock(mutex_);
  bytes_ += size_t(item.body.size());
  items_.push_back(std::move(item));
  // The newest item stays even when it alone exceeds maxBytes_.
  while (items_.size() > 1 && (items_.size() > maxItems_ || bytes_ > maxBytes_)) {
    bytes_ -= size_t(items_.front().body.size());
    items_.pop_front();
    ++dropped_;
  }
  if (woken_) return false;
  woken_ = true;
  return true;
}

AmqpMailbox::Batch AmqpMailbox::takeAll() {
  std::lock_guard lock(mutex_);
  Batch batch;
  batch.items.assign(std::make_move_iterator(items_.begin()), std::make_move_iterator(items_.end()));
  batch.dropped = dropped_;
  items_.clear();
  bytes_ = 0;
  dropped_ = 0;
  woken_ = false;
  return batch;
}

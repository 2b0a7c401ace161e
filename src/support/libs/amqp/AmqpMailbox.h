#pragma once

#include <QByteArray>

#include <cstddef>
#include <deque>
#include <mutex>
#include <string>
#include <vector>

// The deliveries on their way from the protocol thread to the client's thread, bounded:
// the receiving thread takes them all at once, woken once per batch rather than once per
// message, and when it falls behind by more than the bounds the oldest are dropped and
// counted. A storm of thousands of messages a second thus costs neither a queue of
// thousands of events nor their bodies' memory.
class AmqpMailbox {
 public:
  struct Item {
    QByteArray body;
    std::string consumerTag;
    qsizetype size = 0;
  };
  struct Batch {
    std::vector<Item> items;
    int dropped = 0;  // left out since the last batch
  };

  AmqpMailbox(size_t maxItems, size_t maxBytes) : maxItems_(maxItems), maxBytes_(maxBytes) {}

  // Any thread. True when the mailbox was empty, i.e. the receiver needs waking.
  bool push(Item item);
  // Everything pending, in arrival order.
  Batch takeAll();

 private:
  std::mutex mutex_;
  std::deque<Item> items_;
  size_t bytes_ = 0;
  int dropped_ = 0;
  bool woken_ = false;
  const size_t maxItems_;
  const size_t maxBytes_;
};

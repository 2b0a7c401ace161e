/*
 * Delivers events synchronously, in subscription order, to subscribers of exactly the event's
 * type.
 */
#include "support/tools/ToolsEventBus.h"

#include <algorithm>

void EventBusSubscriber::unsubscribe() {
  if (bus_) bus_->unsubscribe(this);
}

void ToolsEventBus::post(const Event& event) {
  const std::type_index type(typeid(event));
  // The copied shared pointers keep subscribers alive during delivery; one removed meanwhile still
  // receives this event.
  const auto snapshot = subscribers_;
  for (const auto& subscriber : snapshot) {
    if (subscriber->type() == type) subscriber->deliver(event);
  }
}

void ToolsEventBus::unsubscribe(const EventBusSubscriber* subscriber) {
  auto it = std::find_if(subscribers_.begin(), subscribers_.end(),
                         [subscriber](const EventSubscription& s) { return s.get() == subscriber; });
  if (it != subscribers_.end()) subscribers_.erase(it);
}

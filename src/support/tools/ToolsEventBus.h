#pragma once

#include <functional>
#include <memory>
#include <typeindex>
#include <vector>

// Base of every event posted on the bus. Delivery matches the exact run-time type.
struct Event {
  virtual ~Event() = default;
};

class ToolsEventBus;

// One subscription: the bus, the event type and the callback.
class EventBusSubscriber {
 public:
  EventBusSubscriber(ToolsEventBus* bus, std::type_index type, std::function<void(const Event&)> callback)
      : bus_(bus), type_(type), callback_(std::move(callback)) {}

  void unsubscribe();
  void detach() { bus_ = nullptr; }
  std::type_index type() const { return type_; }
  void deliver(const Event& event) const { callback_(event); }

 private:
  ToolsEventBus* bus_;
  std::type_index type_;
  std::function<void(const Event&)> callback_;
};

using EventSubscription = std::shared_ptr<EventBusSubscriber>;

// In-process publish/subscribe. post() walks a copy of the subscriber list, so a
// callback may subscribe or unsubscribe without disturbing the delivery in progress.
class ToolsEventBus {
 public:
  ToolsEventBus() = default;
  ToolsEventBus(const ToolsEventBus&) = delete;
  ToolsEventBus& operator=(const ToolsEventBus&) = delete;
  ~ToolsEventBus() {
    for (auto& subscriber : subscribers_) subscriber->detach();
  }

  template <class E>
  EventSubscription subscribe(std::function<void(const E&)> callback) {
    auto subscriber = std::make_shared<EventBusSubscriber>(
        this, std::type_index(typeid(E)),
        [callback = std::move(callback)](const Event& event) { callback(static_cast<const E&>(event)); });
    subscribers_.push_back(subscriber);
    return subscriber;
  }

  void post(const Event& event);
  void unsubscribe(const EventBusSubscriber* subscriber);
  int subscriberCount() const { return static_cast<int>(subscribers_.size()); }

 private:
  std::vector<EventSubscription> subscribers_;
};

// Unsubscribes when it goes out of scope; views and services keep one per subscription.
class ScopedSubscription {
 public:
  ScopedSubscription() = default;
  ScopedSubscription(EventSubscription subscription) : subscription_(std::move(subscription)) {}
  ScopedSubscription(ScopedSubscription&&) = default;
  ScopedSubscription& operator=(ScopedSubscription&& other) {
    reset();
    subscription_ = std::move(other.subscription_);
    return *this;
  }
  ~ScopedSubscription() { reset(); }
  void reset() {
    if (subscription_) subscription_->unsubscribe();
    subscription_.reset();
  }

 private:
  EventSubscription subscription_;
};

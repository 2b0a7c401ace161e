#include "support/app/Registry.h"

Registry& Registry::instance() {
  static Registry registry;
  return registry;
}

void Registry::put(std::type_index type, Entry entry) {
  if (entries_.count(type))
    throw std::logic_error(std::string("Registry: ") + type.name() + " is already registered");
  entries_.emplace(type, std::move(entry));
}

Registry::Entry& Registry::find(std::type_index type) {
  auto it = entries_.find(type);
  if (it == entries_.end())
    throw std::logic_error(std::string("Registry: ") + type.name() + " is not registered");
  return it->second;
}

void Registry::unregisterType(std::type_index type) {
  auto it = entries_.find(type);
  if (it == entries_.end())
    throw std::logic_error(std::string("Registry: ") + type.name() + " is not registered");
  // Move the instance out first: its destructor may touch the registry.
  std::shared_ptr<void> instance = std::move(it->second.instance);
  entries_.erase(it);
}

void Registry::reset() {
  // Newest instance first, while the others are still registered: a destructor may use a
  // service that existed before its own.
  while (!created_.empty()) {
    const std::type_index type = created_.back();
    created_.pop_back();
    auto it = entries_.find(type);
    if (it == entries_.end()) continue;
    std::shared_ptr<void> instance = std::move(it->second.instance);
    instance.reset();
  }
  auto entries = std::move(entries_);
  entries_.clear();
}

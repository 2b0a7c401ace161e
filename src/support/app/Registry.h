#pragma once

#include <any>
#include <functional>
#include <memory>
#include <stdexcept>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

// Type-keyed service locator: lazy singletons, plain singletons, factories and
// factories with two parameters. Looking up a type that was never registered is a
// programming error and throws std::logic_error.
class Registry {
 public:
  static Registry& instance();

  template <class T>
  void registerLazySingleton(std::function<std::shared_ptr<T>()> factory) {
    Entry entry;
    entry.kind = Kind::LazySingleton;
    entry.make = [factory]() -> std::shared_ptr<void> { return factory(); };
    put(typeid(T), std::move(entry));
  }

  template <class T>
  void registerSingleton(std::shared_ptr<T> instance) {
    Entry entry;
    entry.kind = Kind::Singleton;
    entry.instance = std::move(instance);
    put(typeid(T), std::move(entry));
    created_.push_back(typeid(T));
  }

  template <class T>
  void registerFactory(std::function<std::shared_ptr<T>()> factory) {
    Entry entry;
    entry.kind = Kind::Factory;
    entry.make = [factory]() -> std::shared_ptr<void> { return factory(); };
    put(typeid(T), std::move(entry));
  }

  template <class T, class P1, class P2>
  void registerFactoryParam(std::function<std::shared_ptr<T>(P1, P2)> factory) {
    Entry entry;
    entry.kind = Kind::FactoryParam;
    entry.paramFactory = factory;
    put(typeid(T), std::move(entry));
  }

  // The singleton of T, built on first lookup for lazy singletons.
  template <class T>
  T& get() {
    Entry& entry = find(typeid(T));
    if (entry.kind == Kind::Factory || entry.kind == Kind::FactoryParam)
      throw std::logic_error(std::string("Registry: ") + typeid(T).name() + " is a factory, use create()");
    if (!entry.instance) {
      entry.instance = entry.make();
      created_.push_back(typeid(T));
    }
    return *static_cast<T*>(entry.instance.get());
  }

  // A new instance from a factory registration.
  template <class T>
  std::shared_ptr<T> create() {
    Entry& entry = find(typeid(T));
    if (entry.kind != Kind::Factory)
      throw std::logic_error(std::string("Registry: ") + typeid(T).name() + " is not a factory");
    return std::static_pointer_cast<T>(entry.make());
  }

  template <class T, class P1, class P2>
  std::shared_ptr<T> create(P1 p1, P2 p2) {
    Entry& entry = find(typeid(T));
    auto* factory = std::any_cast<std::function<std::shared_ptr<T>(P1, P2)>>(&entry.paramFactory);
    if (entry.kind != Kind::FactoryParam || !factory)
      throw std::logic_error(std::string("Registry: ") + typeid(T).name() + " has no factory with these parameters");
    return (*factory)(std::move(p1), std::move(p2));
  }

  template <class T>
  bool isRegistered() const {
    return entries_.count(typeid(T)) != 0;
  }

  // True when T is a singleton that has already been built.
  template <class T>
  bool isBuilt() const {
    auto it = entries_.find(typeid(T));
    return it != entries_.end() && it->second.instance != nullptr;
  }

  template <class T>
  void unregister() {
    unregisterType(typeid(T));
  }

  // Drops every registration and releases the instances, newest first (the instances go
  // with their last owner). The display calls it before the application object goes.
  void reset();

 private:
  enum class Kind { LazySingleton, Singleton, Factory, FactoryParam };
  struct Entry {
    Kind kind = Kind::LazySingleton;
    std::function<std::shared_ptr<void>()> make;
    std::any paramFactory;
    std::shared_ptr<void> instance;
  };

  void put(std::type_index type, Entry entry);
  Entry& find(std::type_index type);
  void unregisterType(std::type_index type);

  std::unordered_map<std::type_index, Entry> entries_;
  std::vector<std::type_index> created_;
};

// Shorthand for a registry singleton.
template <class T>
T& di() {
  return Registry::instance().get<T>();
}

// The registered T, or nullptr while none is registered: how the lower libraries' look-ups
// (the current logger, the request display) are pointed at the registry.
template <class T>
T* registered() {
  auto& registry = Registry::instance();
  return registry.isRegistered<T>() ? &registry.get<T>() : nullptr;
}

#pragma once

#include "support/utils/UnhandledErrors.h"

#include <exception>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <utility>
#include <vector>

template <class T>
class Promise;

// The result of an asynchronous operation on the UI event loop: it ends once, with a
// value or with an error (any thrown object, as std::exception_ptr). Listeners run on
// the thread that completes the promise; a listener added after the end runs at once.
// An exception escaping a listener is reported as unhandled and does not reach the
// completing code.
template <class T>
class Future {
 public:
  using ValueCallback = std::function<void(const T&)>;
  using ErrorCallback = std::function<void(std::exception_ptr)>;

  Future() : state_(std::make_shared<State>()) {}

  void then(ValueCallback onValue, ErrorCallback onError = {}) const {
    if (isDone()) {
      invoke(onValue, onError);
      return;
    }
    state_->listeners.push_back({std::move(onValue), std::move(onError)});
  }

  bool isDone() const { return state_->value.has_value() || state_->error != nullptr; }
  bool hasError() const { return state_->error != nullptr; }
  // Only after the end.
  const std::optional<T>& value() const { return state_->value; }
  std::exception_ptr error() const { return state_->error; }

  // A future of f(value); an exception thrown by f fails it.
  template <class F>
  auto map(F f) const -> Future<std::invoke_result_t<F, const T&>> {
    using R = std::invoke_result_t<F, const T&>;
    Promise<R> promise;
    then(
        [promise, f](const T& value) mutable {
          try {
            promise.resolve(f(value));
          } catch (...) {
            promise.reject(std::current_exception());
          }
        },
        [promise](std::exception_ptr error) mutable { promise.reject(error); });
    return promise.future();
  }

  static Future<T> ofValue(T value) {
    Promise<T> promise;
    promise.resolve(std::move(value));
    return promise.future();
  }

  static Future<T> ofError(std::exception_ptr error) {
    Promise<T> promise;
    promise.reject(error);
    return promise.future();
  }

 private:
  friend class Promise<T>;
  struct Listener {
    ValueCallback onValue;
    ErrorCallback onError;
  };
  struct State {
    std::optional<T> value;
    std::exception_ptr error;
    std::vector<Listener> listeners;
  };

  void invoke(const ValueCallback& onValue, const ErrorCallback& onError) const {
    try {
      if (state_->error) {
        if (onError) onError(state_->error);
      } else if (onValue) {
        onValue(*state_->value);
      }
    } catch (const std::exception& e) {
      UnhandledErrors::report(QString::fromUtf8(e.what()));
    } catch (...) {
      UnhandledErrors::report(QStringLiteral("unknown exception in a future listener"));
    }
  }

  void settle() const {
    std::vector<Listener> listeners = std::move(state_->listeners);
    state_->listeners.clear();
    for (const Listener& listener : listeners) invoke(listener.onValue, listener.onError);
  }

  std::shared_ptr<State> state_;
};

// The completing side of a Future. Only the first resolve or reject counts; later ones
// are ignored, so several paths may race to end one result.
template <class T>
class Promise {
 public:
  Future<T> future() const { return future_; }
  bool isDone() const { return future_.isDone(); }

  void resolve(T value) {
    if (isDone()) return;
    future_.state_->value = std::move(value);
    future_.settle();
  }

  void reject(std::exception_ptr error) {
    if (isDone()) return;
    if (!error) error = std::make_exception_ptr(std::logic_error("future rejected without an error"));
    future_.state_->error = error;
    future_.settle();
  }

 private:
  Future<T> future_;
};

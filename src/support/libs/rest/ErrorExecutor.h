#pragma once

#include <functional>
#include <optional>

// One registered error handler. forCode limits it to a RequestException of that status;
// default handlers run only when no specific one took the error.
template <class E>
struct ErrorExecutor {
  std::optional<int> forCode;
  bool isDefault = false;
  std::function<void(const E&)> handler;
};

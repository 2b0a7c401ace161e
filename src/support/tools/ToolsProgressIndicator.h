#pragma once

#include "support/utils/Clock.h"

#include <chrono>
#include <functional>
#include <memory>
#include <vector>

// The application-wide modal progress overlay: one overlay serves every open request, and
// it goes away only when the last one was hidden. A hide takes effect 100 ms after it was
// asked for, so that a quick series of requests does not make the overlay flicker.
class ToolsProgressIndicator {
 public:
  static constexpr std::chrono::milliseconds kHideDelay{100};

  explicit ToolsProgressIndicator(Clock& clock = Clock::current()) : clock_(clock) {}

  // Opens a request and returns its key.
  int show(bool isCancelable = true, std::function<void()> onCancel = {});
  // Closes the request after the hide delay; an unknown key is ignored.
  void hide(int key);
  // A back request on the overlay: cancels the first open request when it is cancelable
  // (hides it and runs its onCancel), else does nothing.
  void backRequest();

  bool isShown() const { return shown_; }
  int openRequests() const { return static_cast<int>(requests_.size()); }
  // Called whenever the overlay appears or goes away.
  void setOnChanged(std::function<void()> onChanged) { onChanged_ = std::move(onChanged); }

 private:
  struct Request {
    int key = 0;
    bool isCancelable = true;
    std::function<void()> onCancel;
  };

  void remove(int key);
  void refresh();

  Clock& clock_;
  int lastKey_ = 0;
  bool shown_ = false;
  std::vector<Request> requests_;
  std::vector<std::pair<int, std::unique_ptr<ClockTimer>>> pendingHides_;
  std::function<void()> onChanged_;
};

/*
 * Shows one overlay while the request list is not empty. show adds a request at once, but hide
 * only starts a timer whose remove call takes it out, so a show within the delay keeps the overlay
 * up without a change callback.
 */
#include "support/tools/ToolsProgressIndicator.h"

#include <algorithm>

int ToolsProgressIndicator::show(bool isCancelable, std::function<void()> onCancel) {
  const int key = ++lastKey_;
  requests_.push_back(Request{key, isCancelable, std::move(onCancel)});
  refresh();
  return key;
}

void ToolsProgressIndicator::hide(int key) {
  auto timer = clock_.singleShot(kHideDelay, [this, key] { remove(key); });
  pendingHides_.emplace_back(key, std::move(timer));
}

void ToolsProgressIndicator::backRequest() {
  if (requests_.empty() || !requests_.front().isCancelable) return;
  // A copy, because onCancel may open requests and so move the list's elements.
  Request first = requests_.front();
  hide(first.key);
  if (first.onCancel) first.onCancel();
}

void ToolsProgressIndicator::remove(int key) {
  // The timer that called us goes when this call ends.
  auto pending = std::find_if(pendingHides_.begin(), pendingHides_.end(), [key](const auto& p) { return p.first == key; });
  std::unique_ptr<ClockTimer> running;
  if (pending != pendingHides_.end()) {
    running = std::move(pending->second);
    pendingHides_.erase(pending);
  }
  std::erase_if(requests_, [key](const Request& request) { return request.key == key; });
  refresh();
}

void ToolsProgressIndicator::refresh() {
  const bool shown = !requests_.empty();
  // Only a switch between no requests and some is reported, not each request.
  if (shown == shown_) return;
  shown_ = shown;
  if (onChanged_) onChanged_();
}

/*
 * Keeps notices and their timers in two lists matched by key. A tap and the timer both end in
 * close, where an unknown key does nothing.
 */
#include "support/tools/ToolsFlushbar.h"

#include <algorithm>

int ToolsFlushbar::add(const QString& text, bool isError) {
  const int key = ++lastKey_;
  // The colour is fixed here, so a later setMessageColor affects new notices only.
  notices_.push_back(Notice{key, text, isError, isError ? QColor::fromRgb(kErrorColor) : messageColor_});
  timers_.emplace_back(key, clock_.singleShot(kDuration, [this, key] { close(key); }));
  changed();
  return key;
}

void ToolsFlushbar::close(int key) {
  const auto found = std::find_if(notices_.begin(), notices_.end(), [key](const Notice& n) { return n.key == key; });
  if (found == notices_.end()) return;
  notices_.erase(found);
  // The timer may be the one calling us: it goes when this call ends.
  std::unique_ptr<ClockTimer> timer;
  const auto pending = std::find_if(timers_.begin(), timers_.end(), [key](const auto& p) { return p.first == key; });
  if (pending != timers_.end()) {
    timer = std::move(pending->second);
    timers_.erase(pending);
  }
  changed();
}

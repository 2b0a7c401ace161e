/*
 * Keeps the slide count and index, emits one shared signal when either really changes, and works
 * out the badge text and an endless pager's wrapped index.
 */
#include "views/widgets/SliderIndicatorViewModel.h"

#include <algorithm>
#include <cmath>

void SliderIndicatorViewModel::setCount(int count) {
  if (count == count_) return;
  count_ = count;
  emit changed();
}

void SliderIndicatorViewModel::setCurrentIndex(int index) {
  if (index == currentIndex_) return;
  currentIndex_ = index;
  emit changed();
}

int SliderIndicatorViewModel::shownIndex(double position, int count) {
  if (count <= 0) return 0;
  const double whole = std::trunc(position);
  long long index = static_cast<long long>(whole);
  if (position - whole > 0.5) ++index;
  // The second modulo lifts negative remainders: index -1 with 5 slides gives (-1 + 5) % 5 = 4.
  return static_cast<int>(((index % count) + count) % count);
}

QString SliderIndicatorViewModel::badgeText() const {
  // Past this check count_ is at least 6, so the clamp's bounds are in order.
  if (!showBadge()) return {};
  // The index may still be the one of the previous page count for a moment.
  return QStringLiteral("%1 / %2").arg(std::clamp(currentIndex_, 0, count_ - 1) + 1).arg(count_);
}

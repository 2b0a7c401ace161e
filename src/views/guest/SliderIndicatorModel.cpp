/*
 * Keeps a slide count and a zero-based index, signals only real changes, and formats the badge
 * with the index counted from one.
 */
#include "views/guest/SliderIndicatorModel.h"

void SliderIndicatorModel::setCount(int count) {
  if (count == count_) return;
  count_ = count;
  emit changed();
}

void SliderIndicatorModel::setCurrentIndex(int index) {
  if (index == currentIndex_) return;
  currentIndex_ = index;
  emit changed();
}

QString SliderIndicatorModel::badgeText() const {
  if (!showBadge()) return {};
  return QStringLiteral("%1 / %2").arg(currentIndex_ + 1).arg(count_);
}

#pragma once

#include "support/libs/logger/LogItem.h"

#include <QString>
#include <QStringList>
#include <vector>

// The label chips of the log viewer. A label is released, included or excluded; the shown
// list keeps the items containing an included label (when any is included), drops those
// containing an excluded one, then keeps those containing the search text. Labels and
// texts are compared without regard to letter case; the empty label matches every item.
class LogFilters {
 public:
  enum class State { Released, Included, Excluded };

  explicit LogFilters(QStringList labels = {}) : labels_(std::move(labels)) {}

  const QStringList& labels() const { return labels_; }
  State state(const QString& label) const;

  // Tap: an included or excluded label is released, a released one included.
  void tap(const QString& label);
  // Long press: an included or excluded label is released, a released one excluded.
  void longPress(const QString& label);
  void include(const QString& label);

  bool matches(const LogItem& item, const QString& search) const;
  std::vector<int> shown(const std::vector<LogItem>& items, const QString& search) const;

 private:
  QStringList labels_;
  QStringList included_;
  QStringList excluded_;
};

/*
 * Two lists hold the chosen labels, and a label in neither is released. tap and longPress take a
 * label out if a list holds it and add it only when neither did, so no label is in both. shown
 * runs matches over the items and returns ascending indexes, which fit only the vector it was
 * given.
 */
#include "support/libs/logger/LogFilters.h"

namespace {

bool containsLabel(const QString& text, const QString& label) {
  return text.contains(label, Qt::CaseInsensitive);
}

}  // namespace

LogFilters::State LogFilters::state(const QString& label) const {
  if (included_.contains(label)) return State::Included;
  if (excluded_.contains(label)) return State::Excluded;
  return State::Released;
}

void LogFilters::tap(const QString& label) {
  if (included_.removeAll(label) > 0) return;
  if (excluded_.removeAll(label) > 0) return;
  included_ << label;
}

void LogFilters::longPress(const QString& label) {
  if (included_.removeAll(label) > 0 || excluded_.removeAll(label) > 0) return;
  excluded_ << label;
}

// Unlike tap, a repeated call changes nothing, and an excluded label stays excluded.
void LogFilters::include(const QString& label) {
  if (state(label) == State::Released) included_ << label;
}

bool LogFilters::matches(const LogItem& item, const QString& search) const {
  if (!included_.isEmpty()) {
    bool any = false;
    for (const QString& label : included_) any = any || containsLabel(item.text, label);
    if (!any) return false;
  }
  for (const QString& label : excluded_)
    if (containsLabel(item.text, label)) return false;
  return search.isEmpty() || containsLabel(item.text, search);
}

std::vector<int> LogFilters::shown(const std::vector<LogItem>& items, const QString& search) const {
  std::vector<int> rows;
  for (int i = 0; i < static_cast<int>(items.size()); ++i)
    if (matches(items[static_cast<size_t>(i)], search)) rows.push_back(i);
  return rows;
}

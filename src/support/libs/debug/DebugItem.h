#pragma once

#include <QString>
#include <vector>

// One node of a debug payload tree: a simple value (key and its text) or a group (a title
// and its children, for lists and maps).
struct DebugValue {
  bool isGroup = false;
  QString key;    // the key of a simple value, the title of a group
  QString value;  // simple values only
  std::vector<DebugValue> children;

  static DebugValue simple(QString key, QString value) { return {false, std::move(key), std::move(value), {}}; }
  static DebugValue group(QString title, std::vector<DebugValue> children) {
    return {true, std::move(title), {}, std::move(children)};
  }
};

// What the data viewer shows for one key of a payload: the key and its values.
class DebugItem {
 public:
  DebugItem(QString key, std::vector<DebugValue> values) : key_(std::move(key)), values_(std::move(values)) {}

  const QString& key() const { return key_; }
  const std::vector<DebugValue>& values() const { return values_; }

 private:
  QString key_;
  std::vector<DebugValue> values_;
};

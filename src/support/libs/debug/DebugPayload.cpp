/*
 * Builds the tree of keys and texts that the data viewer shows, searches it and renders it as
 * plain text. put() converts JSON through convert(), which masks while it builds, so filtered()
 * and toText() work on text that has already been through masking. Searching returns copies and
 * leaves the stored items as they are.
 */
#include "support/libs/debug/DebugPayload.h"

#include "support/libs/logger/LogMasking.h"

#include <QRegularExpression>

namespace {

// The words of a key: split at non-letters and at camelCase humps, lower-cased.
QStringList keyWords(const QString& key) {
  QString spaced;
  for (int i = 0; i < key.size(); ++i) {
    const QChar c = key.at(i);
    if (c.isUpper() && i > 0 && key.at(i - 1).isLower()) spaced += u' ';
    spaced += c.isLetterOrNumber() ? c.toLower() : QChar(u' ');
  }
  return spaced.split(u' ', Qt::SkipEmptyParts);
}

// Strings are taken without JSON quotes; other values appear as their JSON text, such as 12, true
// or null.
QString textOf(const Json& value) {
  if (value.is_string()) return QString::fromStdString(value.get<std::string>());
  return QString::fromStdString(value.dump());
}

bool contains(const QString& text, const QString& search) {
  return text.contains(search, Qt::CaseInsensitive);
}

std::optional<DebugValue> filteredValue(const DebugValue& value, const QString& search) {
  if (!value.isGroup) {
    if (contains(value.key, search) || contains(value.value, search)) return value;
    return std::nullopt;
  }
  // A group's title includes its element count, so the search sees that too. A match on the title
  // keeps the whole group.
  if (contains(value.key, search)) return value;
  std::vector<DebugValue> children;
  for (const DebugValue& child : value.children)
    if (auto kept = filteredValue(child, search)) children.push_back(std::move(*kept));
  if (children.empty()) return std::nullopt;
  // The title is reused unchanged: "items  [ 3 ]" still says 3 when one child is left.
  return DebugValue::group(value.key, std::move(children));
}

void appendText(QString& out, const DebugValue& value, int depth) {
  const QString indent(depth * 2, u' ');
  if (value.isGroup) {
    out += indent + value.key + u'\n';
    for (const DebugValue& child : value.children) appendText(out, child, depth + 1);
  } else {
    out += indent + value.key + QStringLiteral(": ") + value.value + u'\n';
  }
}

}  // namespace

// Distinctive parts match anywhere in the key, as in "accessToken". "key" and "pin" must be whole
// words, otherwise "monkey" and "shipping" would be masked too.
bool DebugPayload::isCredentialKey(const QString& key) {
  static const QStringList parts = {QStringLiteral("password"), QStringLiteral("passwd"), QStringLiteral("secret"),
                                    QStringLiteral("token"), QStringLiteral("authorization"), QStringLiteral("apikey")};
  const QString lower = key.toLower();
  for (const QString& part : parts)
    if (lower.contains(part)) return true;
  const QStringList words = keyWords(key);
  return words.contains(QStringLiteral("key")) || words.contains(QStringLiteral("pin"));
}

DebugValue DebugPayload::convert(const QString& key, const Json& value) {
  // Tested before the kind of value, so a list or map under such a key collapses into one mask and
  // shows neither its entries nor its size.
  if (isCredentialKey(key)) return DebugValue::simple(key, QString::fromLatin1(mask));
  if (value.is_array()) {
    std::vector<DebugValue> children;
    int index = 0;
    // Elements are numbered from 1: a list "codes" of 7 and 8 becomes "codes  [ 2 ]" with
    // "codes_1" and "codes_2".
    for (const Json& element : value) children.push_back(convert(key + u'_' + QString::number(++index), element));
    return DebugValue::group(key + QStringLiteral("  [ ") + QString::number(value.size()) + QStringLiteral(" ]"),
                             std::move(children));
  }
  if (value.is_object()) {
    std::vector<DebugValue> children;
    for (const auto& [name, entry] : value.items()) children.push_back(convert(QString::fromStdString(name), entry));
    return DebugValue::group(key + QStringLiteral("  { ") + QString::number(value.size()) + QStringLiteral(" }"),
                             std::move(children));
  }
  if (LogMasking::isPersonalNumberKey(key) && value.is_string()) return DebugValue::simple(key, LogMasking::maskedNumber(textOf(value)));
  return DebugValue::simple(key, textOf(value));
}

// Appends without looking for the key, so putting the same key twice gives two items.
void DebugPayload::put(const QString& key, const Json& value) {
  items_.emplace_back(key, std::vector<DebugValue>{convert(key, value)});
}

std::vector<DebugItem> DebugPayload::filtered(const QString& search) const {
  if (search.isEmpty()) return items_;
  std::vector<DebugItem> result;
  for (const DebugItem& item : items_) {
    if (contains(item.key(), search)) {
      result.push_back(item);
      continue;
    }
    std::vector<DebugValue> values;
    for (const DebugValue& value : item.values())
      if (auto kept = filteredValue(value, search)) values.push_back(std::move(*kept));
    // An item without a matching value is left out altogether.
    if (!values.empty()) result.emplace_back(item.key(), std::move(values));
  }
  return result;
}

QString DebugPayload::toText(const QString& title, const std::vector<DebugItem>& items) {
  QString out = title + u'\n';
  for (const DebugItem& item : items)
    for (const DebugValue& value : item.values()) appendText(out, value, 0);
  return out;
}

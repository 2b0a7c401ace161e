#pragma once

#include <QString>
#include <optional>
#include <string>

// The UTF-8 texts of decoded records as Qt text, for log lines and comparisons.
class StdText {
 public:
  static QString of(const std::string& text) { return QString::fromStdString(text); }
  // "null" for an absent text, as the log lines write it.
  static QString orNull(const std::optional<std::string>& text) { return text ? of(*text) : QStringLiteral("null"); }
};

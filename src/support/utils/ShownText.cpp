/*
 * Strips direction controls from text before it is shown. Text without them is returned as is,
 * sharing Qt's buffer; std::string input is converted from UTF-8 first.
 */
#include "support/utils/ShownText.h"

#include <algorithm>

namespace ShownText {

bool isDirectionControl(char16_t c) {
  return (c >= 0x202A && c <= 0x202E) || (c >= 0x2066 && c <= 0x2069);
}

QString fromOutside(const QString& text) {
  const auto isControl = [](QChar c) { return isDirectionControl(c.unicode()); };
  if (std::none_of(text.cbegin(), text.cend(), isControl)) return text;
  QString shown = text;
  shown.removeIf(isControl);
  return shown;
}

QString fromOutside(const std::string& text) {
  return fromOutside(QString::fromStdString(text));
}

}  // namespace ShownText

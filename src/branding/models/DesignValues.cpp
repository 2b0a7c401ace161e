/*
 * Converts single JSON values to and from the types used by the design records. Colours and plain
 * strings are strict and report bad input through the reader, while numbers and booleans are
 * lenient and give nullopt.
 */
#include "branding/models/DesignValues.h"

#include "support/libs/json/JsonLenient.h"

#include <charconv>
#include <cmath>
#include <string_view>

namespace DesignValues {

namespace {

bool isHexDigit(QChar c) {
  return (c >= u'0' && c <= u'9') || (c >= u'a' && c <= u'f') || (c >= u'A' && c <= u'F');
}

QString removeBlanks(const QString& text) {
  QString out;
  out.reserve(text.size());
  for (QChar c : text)
    if (!c.isSpace()) out.append(c);
  return out;
}

}  // namespace

std::optional<QColor> asColor(const JsonReader& value) {
  if (value.isNull()) return std::nullopt;
  QString text = QString::fromStdString(value.asString());
  // The length is tested while "#" is still there, so "FF1E1E" and "#FF1E1E" both end as
  // "ffFF1E1E". "#80FF1E1E" has 9 characters and keeps its own alpha.
  if (text.size() == 6 || text.size() == 7) text.prepend(QStringLiteral("ff"));
  const qsizetype hash = text.indexOf(u'#');
  if (hash >= 0) text.remove(hash, 1);
  // Sixteen hexadecimal digits just fill a quint64, so the conversion below cannot overflow.
  bool hex = !text.isEmpty() && text.size() <= 16;
  for (QChar c : text) hex = hex && isHexDigit(c);
  if (!hex) value.failValue("is not a hexadecimal colour");
  const quint64 argb = text.toULongLong(nullptr, 16);
  return QColor::fromRgba(static_cast<QRgb>(argb & 0xFFFFFFFFu));
}

QString colorToText(const QColor& color) {
  // Zero padding keeps the alpha digits: transparent black becomes "#00000000", and opaque FF1E1E
  // becomes "#ffff1e1e".
  return QStringLiteral("#%1").arg(static_cast<quint32>(color.rgba()), 8, 16, QLatin1Char('0'));
}

Json colorToJson(const QColor& color) {
  return colorToText(color).toStdString();
}

std::optional<double> asDoubleNullable(const Json& value) {
  if (value.is_null()) return std::nullopt;
  if (value.is_number()) return value.get<double>();
  const QString raw = value.is_string() ? QString::fromStdString(value.get<std::string>())
                                        : QString::fromStdString(value.dump());
  // Blanks inside the text go too, so "1 250.5" reads as 1250.5.
  const std::string text = removeBlanks(raw).toStdString();
  std::string_view digits(text);
  // from_chars does not accept a leading plus sign.
  if (digits.starts_with('+')) digits.remove_prefix(1);
  if (digits.empty()) return std::nullopt;
  // "." is the decimal point whatever the process locale (strtod would follow LC_NUMERIC).
  double parsed = 0;
  const auto [end, error] = std::from_chars(digits.data(), digits.data() + digits.size(), parsed);
  // The whole text must be used up, so "12px" gives nothing, and so does "inf".
  if (error != std::errc() || end != digits.data() + digits.size() || !std::isfinite(parsed)) return std::nullopt;
  return parsed;
}

std::optional<bool> asBool(const Json& value) {
  return json_lenient::asBool(value);
}

QString stringOrEmpty(const JsonReader& parent, const char* key) {
  return optQString(parent, key).value_or(QString());
}

std::optional<QString> optQString(const JsonReader& parent, const char* key) {
  if (auto value = parent.optString(key)) return QString::fromStdString(*value);
  return std::nullopt;
}

}  // namespace DesignValues

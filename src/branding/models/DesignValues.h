#pragma once

#include "support/libs/json/JsonReader.h"

#include <QColor>
#include <optional>

// The value encodings shared by the design records.
namespace DesignValues {

// A colour text: 6 or 7 characters get an opaque alpha in front, the first "#" is
// dropped and the rest is read as hexadecimal ARGB. Null gives no colour; anything else
// that is not hexadecimal text is a decode error.
std::optional<QColor> asColor(const JsonReader& value);
// "#" and the ARGB value as 8 lower-case hexadecimal digits, alpha first.
Json colorToJson(const QColor& color);
QString colorToText(const QColor& color);

// A number, or text that reads as one once blanks are removed; nothing otherwise (never an error).
std::optional<double> asDoubleNullable(const Json& value);

// true/false from a boolean, 1/0, or the words true/1/yes/on and false/0/no/off (any case).
std::optional<bool> asBool(const Json& value);

// A plain string, "" when absent or null; a wrong type is a decode error.
QString stringOrEmpty(const JsonReader& parent, const char* key);
std::optional<QString> optQString(const JsonReader& parent, const char* key);

}  // namespace DesignValues

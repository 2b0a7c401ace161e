/*
 * Parses JSON text under size and nesting limits, then reads the result through light readers that
 * pair a pointer to a value with the path that led to it. The getters that take a key go through
 * at() to make a child reader and let it do the conversion, so type checks and messages sit in one
 * place. Broken text and wrong types end in a JsonDecodeError. Readers only borrow: the Json
 * behind them must outlive them and stay unchanged while they are in use.
 */
#include "support/libs/json/JsonReader.h"

#include "support/libs/json/JsonDecodeNotes.h"

#include <algorithm>
#include <cmath>
#include <limits>

namespace {
// Stands in for a missing key. Its static storage keeps the address valid for readers that point
// at it.
const Json kNull;

// Rejects nesting deeper than maxDepth before the parser sees the text. A plain scan is
// much cheaper than a parser callback on every value; text that is not JSON at all is
// left for the parser to report.
void checkNesting(std::string_view text, int maxDepth) {
  int depth = 0;
  // Brackets inside a string are plain text: {"a":"[["} has a depth of 1, not 3.
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
      // Skips the escaped character, so an escaped quote does not end the string and an escaped
      // backslash does not hide the quote after it.
      if (c == '\\') ++i;
      else if (c == '"') inString = false;
    } else if (c == '"') {
      inString = true;
    } else if (c == '{' || c == '[') {
      if (++depth > maxDepth) throw JsonDecodeError({}, "nesting deeper than " + std::to_string(maxDepth) + " levels");
    } else if (c == '}' || c == ']') {
      --depth;
    }
  }
}

// The parser's own text ends in an excerpt of the input ("last read: '...'"), which may
// be half a password: the kind keeps the position and the parser's diagnosis only.
std::string parseErrorKind(std::string_view text, const Json::parse_error& e) {
  // The parser counts bytes from 1 and may report a position past the last byte when the text ends
  // too early, hence the shift and the clamp.
  const size_t end = std::min<size_t>(e.byte == 0 ? 0 : e.byte - 1, text.size());
  size_t line = 1;
  size_t column = 1;
  for (size_t i = 0; i < end; ++i) {
    if (text[i] == '\n') {
      ++line;
      column = 1;
    } else if ((static_cast<unsigned char>(text[i]) & 0xC0) != 0x80) {
      // UTF-8 continuation bytes do not get here, so a column counts code points rather than
      // bytes.
      ++column;
    }
  }
  std::string kind = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column);
  const std::string what = e.what();
  const size_t dash = what.find(" - ");
  if (dash != std::string::npos) {
    const size_t stop = what.find("; last read", dash);
    std::string diagnosis = what.substr(dash + 3, stop == std::string::npos ? std::string::npos : stop - dash - 3);
    // Only the lexer's fixed wording, never a token of the input.
    if (diagnosis.find('\'') == std::string::npos) kind += ": " + diagnosis;
  }
  return kind;
}

}  // namespace

// The reason doubles as the kind and so appears in safeText(). A reason that quotes input needs
// the constructor with a separate kind.
JsonDecodeError::JsonDecodeError(std::string path, std::string reason)
    : JsonDecodeError(path, reason, reason) {}

// The base class is initialised first, so it still reads path and reason whole; they are moved
// from only afterwards.
JsonDecodeError::JsonDecodeError(std::string path, std::string reason, std::string kind)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason),
      path_(std::move(path)),
      reason_(std::move(reason)),
      kind_(std::move(kind)) {}

std::string JsonDecodeError::safeText() const {
  return path_.empty() ? kind_ : path_ + ": " + kind_;
}

JsonReader::JsonReader(const Json& value, std::string path) : value_(&value), path_(std::move(path)) {}

Json JsonReader::parse(std::string_view text, JsonLimits limits) {
  if (text.size() > limits.maxBytes)
    throw JsonDecodeError({}, "input of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                                  std::to_string(limits.maxBytes));
  checkNesting(text, limits.maxDepth);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::parse_error& e) {
    // The parser's message may quote the input, so it goes into the reason (and what()) while the
    // kind gets the stripped form.
    throw JsonDecodeError({}, std::string("not valid JSON: ") + e.what(), parseErrorKind(text, e));
  } catch (const Json::exception& e) {
    throw JsonDecodeError({}, std::string("not valid JSON: ") + e.what(), "not valid JSON");
  }
}

// The root has an empty path, so its children are named by the bare key: order, then order.price.
std::string JsonReader::childPath(const char* key) const {
  return path_.empty() ? std::string(key) : path_ + "." + key;
}

// A missing key and an explicit null look the same to the caller. If this value is not an object
// the call throws, and so do has() and the opt getters, which come through here.
const Json& JsonReader::member(const char* key) const {
  requireObject();
  auto it = value_->find(key);
  return it == value_->end() ? kNull : *it;
}

bool JsonReader::has(const char* key) const {
  return !member(key).is_null();
}

JsonReader JsonReader::at(const char* key) const {
  return JsonReader(member(key), childPath(key));
}

void JsonReader::fail(const std::string& reason) const {
  throw JsonDecodeError(path_, reason);
}

void JsonReader::failValue(const std::string& kind) const {
  throw JsonDecodeError(path_, describe(*value_) + " " + kind, kind);
}

// The subtype that marks a binary value as a number's literal text.
constexpr std::uint64_t kNumberTextSubtype = 0x4E;

Json JsonReader::numberLiteral(std::string_view text) {
  // Parsing JSON text never yields a binary value, so this form cannot be mistaken for something
  // the text contained.
  return Json::binary(Json::binary_t::container_type(text.begin(), text.end()), kNumberTextSubtype);
}

std::optional<std::string_view> JsonReader::numberText(const Json& value) {
  if (!value.is_binary()) return std::nullopt;
  const Json::binary_t& bytes = value.get_binary();
  if (!bytes.has_subtype() || bytes.subtype() != kNumberTextSubtype) return std::nullopt;
  return std::string_view(reinterpret_cast<const char*>(bytes.data()), bytes.size());
}

std::string JsonReader::describe(const Json& value) {
  // Has to come before dump(), which would print the single bytes of the binary value instead of
  // the number.
  if (const auto literal = numberText(value)) {
    std::string text(*literal);
    // A literal of 80 digits becomes its first 57 and three dots, 60 in all.
    return text.size() > 60 ? text.substr(0, 57) + "..." : text;
  }
  // Containers are only named, which keeps a large one out of the message. The replace handler
  // stops dump() from throwing on invalid UTF-8.
  std::string text = value.is_object() ? "an object" : value.is_array() ? "an array" : value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

void JsonReader::requireObject() const {
  if (!value_->is_object()) failValue("is not an object");
}

std::string JsonReader::asString() const {
  // Null covers a missing key too and is reported without a value; any other type is described.
  // Both calls throw, so the line below sees only strings.
  if (!value_->is_string()) isNull() ? fail("is missing") : failValue("is not a string");
  return value_->get<std::string>();
}

int64_t JsonReader::asInteger() const {
  // Such a number is stored as binary, so without this test it would be reported as not being a
  // number at all.
  if (numberText(*value_)) failValue("is out of range");
  if (value_->is_number_integer()) {
    // Unsigned values also count as integers here. 9223372036854775808 is one above the int64
    // maximum and would turn negative in the conversion below.
    if (value_->is_number_unsigned() && value_->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      failValue("is out of range");
    return value_->get<int64_t>();
  }
  if (!value_->is_number()) isNull() ? fail("is missing") : failValue("is not a number");
  // Cuts towards zero: 3.9 gives 3 and -3.9 gives -3.
  const double d = std::trunc(value_->get<double>());
  // Casting a double outside the int64 range is undefined, so the bounds lie just inside the
  // limits of about 9.22e18. The negated test refuses NaN as well, since NaN fails both
  // comparisons.
  if (!(d >= -9.2e18 && d <= 9.2e18)) failValue("is out of range");
  return static_cast<int64_t>(d);
}

double JsonReader::asNumber() const {
  if (numberText(*value_)) failValue("is out of range");
  if (!value_->is_number()) isNull() ? fail("is missing") : failValue("is not a number");
  return value_->get<double>();
}

bool JsonReader::asBoolean() const {
  if (!value_->is_boolean()) isNull() ? fail("is missing") : failValue("is not a boolean");
  return value_->get<bool>();
}

std::vector<JsonReader> JsonReader::asArray() const {
  if (!value_->is_array()) isNull() ? fail("is missing") : failValue("is not an array");
  std::vector<JsonReader> items;
  items.reserve(value_->size());
  // The index becomes part of the path, so a failure in the third element of order.items names
  // order.items[2].
  for (size_t i = 0; i < value_->size(); ++i)
    items.emplace_back((*value_)[i], path_ + "[" + std::to_string(i) + "]");
  return items;
}

std::string JsonReader::string(const char* key) const { return at(key).asString(); }
int64_t JsonReader::integer(const char* key) const { return at(key).asInteger(); }
double JsonReader::number(const char* key) const { return at(key).asNumber(); }
bool JsonReader::boolean(const char* key) const { return at(key).asBoolean(); }
std::vector<JsonReader> JsonReader::array(const char* key) const { return at(key).asArray(); }

JsonReader JsonReader::object(const char* key) const {
  JsonReader child = at(key);
  // Tested before the type, so a missing key is reported as missing and not as "null is not an
  // object".
  if (child.isNull()) child.fail("is missing");
  child.requireObject();
  return child;
}

std::optional<std::string> JsonReader::optString(const char* key) const {
  JsonReader child = at(key);
  if (child.isNull()) return std::nullopt;
  return child.asString();
}

// A number that is present but out of range still throws; it does not turn into nullopt.
std::optional<int64_t> JsonReader::optInteger(const char* key) const {
  JsonReader child = at(key);
  if (child.isNull()) return std::nullopt;
  return child.asInteger();
}

std::optional<double> JsonReader::optNumber(const char* key) const {
  JsonReader child = at(key);
  if (child.isNull()) return std::nullopt;
  return child.asNumber();
}

std::optional<bool> JsonReader::optBool(const char* key) const {
  JsonReader child = at(key);
  if (child.isNull()) return std::nullopt;
  return child.asBoolean();
}

std::optional<JsonReader> JsonReader::optObject(const char* key) const {
  JsonReader child = at(key);
  if (child.isNull()) return std::nullopt;
  child.requireObject();
  return child;
}

std::vector<JsonReader> JsonReader::optArray(const char* key) const {
  JsonReader child = at(key);
  if (child.isNull()) return {};
  return child.asArray();
}

std::string JsonReader::asText(size_t maxChars) const {
  std::string text = asString();
  size_t chars = 0;
  for (size_t i = 0; i < text.size(); ++i) {
    if ((static_cast<unsigned char>(text[i]) & 0xC0) == 0x80) continue;
    // Here i is the first byte of the code point that is one too many, so the cut does not split a
    // character. With maxChars 2, "aéb" is cut at byte 3 and leaves "aé"; a text of exactly
    // maxChars stays whole.
    if (++chars > maxChars) {
      text.resize(i);
      // Counts one per shortened text, however much was removed. With no scope open on this thread
      // the cut goes unrecorded.
      if (JsonDecodeNotes* notes = JsonDecodeNotes::current()) ++notes->textsCut;
      break;
    }
  }
  return text;
}

std::optional<std::string> JsonReader::optText(const char* key, size_t maxChars) const {
  JsonReader child = at(key);
  if (child.isNull()) return std::nullopt;
  return child.asText(maxChars);
}

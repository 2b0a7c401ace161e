#pragma once

#include <nlohmann/json.hpp>

#include <cstdint>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

using Json = nlohmann::ordered_json;

// A decode failure that names where and why, e.g.
// order.orderItems[2].primary.price: "abc" is not a number
// The kind is the reason without any quoted input ("is not a number"); inputs that may
// hold secrets (deployment file, connect reply) are logged by their safeText only.
class JsonDecodeError : public std::runtime_error {
 public:
  JsonDecodeError(std::string path, std::string reason);
  JsonDecodeError(std::string path, std::string reason, std::string kind);
  const std::string& path() const { return path_; }
  const std::string& reason() const { return reason_; }
  const std::string& kind() const { return kind_; }
  // Path and kind, never a value of the input.
  std::string safeText() const;

 private:
  std::string path_;
  std::string reason_;
  std::string kind_;
};

struct JsonLimits {
  size_t maxBytes = 16 * 1024 * 1024;
  int maxDepth = 256;
};

// Typed, path-aware access to a decoded JSON value. "Required" getters fail on a missing
// key, null or a wrong type; "opt" getters give nullopt for a missing key or null and
// still fail on a wrong type. Integers accept any JSON number and truncate it.
class JsonReader {
 public:
  explicit JsonReader(const Json& value, std::string path = {});

  // Parses text with the size and nesting limits; a failure is a JsonDecodeError.
  static Json parse(std::string_view text, JsonLimits limits = {});

  const Json& value() const { return *value_; }
  const std::string& path() const { return path_; }
  bool isNull() const { return value_->is_null(); }
  bool has(const char* key) const;  // present and not null

  std::string string(const char* key) const;
  int64_t integer(const char* key) const;
  double number(const char* key) const;
  bool boolean(const char* key) const;
  JsonReader object(const char* key) const;
  std::vector<JsonReader> array(const char* key) const;

  std::optional<std::string> optString(const char* key) const;
  // A string from outside that is drawn: cut to maxChars code points (noted in the open
  // JsonDecodeNotes), since laying out a name of 10,000 emoji froze the screen for seconds.
  std::optional<std::string> optText(const char* key, size_t maxChars = maxTextChars) const;
  std::string asText(size_t maxChars = maxTextChars) const;
  // More than any text box of the display shows: the widest holds under 200 characters
  // a line, and none shows more than a couple of lines. Laying out one colour emoji costs
  // about a millisecond, so this many stay well under a second.
  static constexpr size_t maxTextChars = 500;
  std::optional<int64_t> optInteger(const char* key) const;
  std::optional<double> optNumber(const char* key) const;
  std::optional<bool> optBool(const char* key) const;
  std::optional<JsonReader> optObject(const char* key) const;
  // Missing or null gives an empty list.
  std::vector<JsonReader> optArray(const char* key) const;

  // The child under key (a null reader when missing), for custom conversions.
  JsonReader at(const char* key) const;

  // Conversions of this value itself.
  std::string asString() const;
  int64_t asInteger() const;
  double asNumber() const;
  bool asBoolean() const;
  void requireObject() const;
  std::vector<JsonReader> asArray() const;

  // Fails with a reason that holds no input value.
  [[noreturn]] void fail(const std::string& reason) const;
  // Fails with "<this value> <kind>"; the kind alone is the safe text.
  [[noreturn]] void failValue(const std::string& kind) const;

  // Short text of a value for error messages.
  static std::string describe(const Json& value);

  // A number beyond what int64, uint64 or a double holds exactly or at all, kept as its
  // literal text (by JsonBodyParser). It is no JSON string: string getters refuse it.
  static Json numberLiteral(std::string_view text);
  // The literal text of such a number, else nullopt.
  static std::optional<std::string_view> numberText(const Json& value);
  // Any JSON number, of either kind.
  static bool isNumber(const Json& value) { return value.is_number() || numberText(value).has_value(); }

 private:
  std::string childPath(const char* key) const;
  const Json& member(const char* key) const;

  const Json* value_;
  std::string path_;
};

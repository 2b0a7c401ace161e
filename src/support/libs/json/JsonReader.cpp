#include "support/libs/json/JsonReader.h"

#include <cmath>
#include <limits>

namespace {
const Json kNull;

// Rejects nesting deeper than maxDepth before the parser sees the text. A plain scan is
// much cheaper than a parser callback on every value; text that is not JSON at all is
// left for the parser to report.
void checkNesting(std::string_view text, int maxDepth) {
  int depth = 0;
  bool inString = false;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    if (inString) {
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

}  // namespace

JsonDecodeError::JsonDecodeError(std::string path, std::string reason)
    : std::runtime_error(path.empty() ? reason : path + ": " + reason), path_(std::move(path)), reason_(std::move(reason)) {}

JsonReader::JsonReader(const Json& value, std::string path) : value_(&value), path_(std::move(path)) {}

Json JsonReader::parse(std::string_view text, JsonLimits limits) {
  if (text.size() > limits.maxBytes)
    throw JsonDecodeError({}, "input of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                                  std::to_string(limits.maxBytes));
  checkNesting(text, limits.maxDepth);
  try {
    return Json::parse(text.begin(), text.end());
  } catch (const Json::exception& e) {
    throw JsonDecodeError({}, std::string("not valid JSON: ") + e.what());
  }
}

std::string JsonReader::childPath(const char* key) const {
  return path_.empty() ? std::string(key) : path_ + "." + key;
}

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

std::string JsonReader::describe(const Json& value) {
  std::string text = value.is_object() ? "an object" : value.is_array() ? "an array" : value.dump(-1, ' ', false, Json::error_handler_t::replace);
  if (text.size() > 60) text = text.substr(0, 57) + "...";
  return text;
}

void JsonReader::requireObject() const {
  if (!value_->is_object()) fail(describe(*value_) + " is not an object");
}

std::string JsonReader::asString() const {
  if (!value_->is_string()) fail(isNull() ? "is missing" : describe(*value_) + " is not a string");
  return value_->get<std::string>();
}

int64_t JsonReader::asInteger() const {
  if (value_->is_number_integer()) {
    if (value_->is_number_unsigned() && value_->get<uint64_t>() > uint64_t(std::numeric_limits<int64_t>::max()))
      fail(describe(*value_) + " is out of range");
    return value_->get<int64_t>();
  }
  if (!value_->is_number()) fail(isNull() ? "is missing" : describe(*value_) + " is not a number");
  const double d = std::trunc(value_->get<double>());
  if (!(d >= -9.2e18 && d <= 9.2e18)) fail(describe(*value_) + " is out of range");
  return static_cast<int64_t>(d);
}

double JsonReader::asNumber() const {
  if (!value_->is_number()) fail(isNull() ? "is missing" : describe(*value_) + " is not a number");
  return value_->get<double>();
}

bool JsonReader::asBoolean() const {
  if (!value_->is_boolean()) fail(isNull() ? "is missing" : describe(*value_) + " is not a boolean");
  return value_->get<bool>();
}

std::vector<JsonReader> JsonReader::asArray() const {
  if (!value_->is_array()) fail(isNull() ? "is missing" : describe(*value_) + " is not an array");
  std::vector<JsonReader> items;
  items.reserve(value_->size());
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
  if (child.isNull()) child.fail("is missing");
  child.requireObject();
  return child;
}

std::optional<std::string> JsonReader::optString(const char* key) const {
  JsonReader child = at(key);
  if (child.isNull()) return std::nullopt;
  return child.asString();
}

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

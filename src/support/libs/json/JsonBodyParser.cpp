/*
 * Turns JSON text into a Json tree in a single pass of recursive descent, under limits on size,
 * nesting and keys per object. parse checks the size and hands over to Parser, whose methods all
 * advance one shared position, pos_, and leave it just after what they consumed. Broken syntax
 * ends the parse with an exception giving line and column, while bad UTF-8 and unpaired surrogates
 * inside strings are replaced and counted in the report. Containers below a chosen level can be
 * checked without being built.
 */
#include "support/libs/json/JsonBodyParser.h"

#include <charconv>
#include <unordered_map>
#include <utility>
#include <vector>

namespace {

// Objects up to this size find a repeated key by a plain scan; larger ones keep an index.
constexpr size_t kScanKeys = 16;

// Meant for one document: pos_ only starts at 0 on construction. The limits and the report are
// held by reference and must outlive the parser.
class Parser {
 public:
  Parser(std::string_view text, const JsonBodyLimits& limits, JsonBodyReport& report)
      : text_(text), limits_(limits), report_(report) {}

  Json document() {
    if (text_.substr(0, 3) == "\xEF\xBB\xBF") pos_ = 3;  // a byte order mark, as nlohmann's parser allows
    skipBlanks();
    Json value = parseValue(0, {});
    skipBlanks();
    // Catches leftovers such as the "x" in "truex", which the value parsers leave unread.
    if (pos_ != text_.size()) fail("unexpected text after the value");
    return value;
  }

 private:
  // Line and column are worked out only on failure, by rescanning from the start, so normal
  // parsing pays nothing for them. UTF-8 continuation bytes are not counted: in {"é":x the bad x
  // is at byte offset 6 but is reported as column 6, the same as for {"a":x.
  [[noreturn]] void fail(const std::string& why) const {
    size_t line = 1;
    size_t column = 1;
    for (size_t i = 0; i < pos_ && i < text_.size(); ++i) {
      if (text_[i] == '\n') {
        ++line;
        column = 1;
      } else if ((static_cast<unsigned char>(text_[i]) & 0xC0) != 0x80) {
        ++column;
      }
    }
    const std::string kind = "not valid JSON at line " + std::to_string(line) + ", column " + std::to_string(column) + ": " + why;
    throw JsonDecodeError({}, kind, kind);
  }

  bool atEnd() const { return pos_ >= text_.size(); }
  // The '\0' at the end matches no character the grammar asks for, so callers can test peek()
  // without a bounds check; atEnd() is needed only to pick the right message.
  char peek() const { return atEnd() ? '\0' : text_[pos_]; }

  void skipBlanks() {
    while (!atEnd()) {
      const char c = text_[pos_];
      if (c != ' ' && c != '\t' && c != '\n' && c != '\r') return;
      ++pos_;
    }
  }

  void expect(char c, const char* why) {
    if (peek() != c) fail(why);
    ++pos_;
  }

  static std::string childPath(const std::string& path, const std::string& key) {
    return path.empty() ? key : path + "." + key;
  }

  // depth is the number of containers around the value, so a top-level object or array has depth
  // 1. path is the dotted key path used in the key-limit error.
  Json parseValue(int depth, const std::string& path) {
    switch (peek()) {
      case '{':
        return parseObject(depth + 1, path);
      case '[':
        return parseArray(depth + 1, path);
      case '"': {
        ++pos_;
        std::string value;
        parseStringBody(value);
        return Json(std::move(value));
      }
      case 't':
        literal("true");
        return Json(true);
      case 'f':
        literal("false");
        return Json(false);
      case 'n':
        literal("null");
        return Json(nullptr);
      default:
        if (peek() == '-' || (peek() >= '0' && peek() <= '9')) return parseNumber();
        fail(atEnd() ? "unexpected end of input; expected a value" : "expected a value");
    }
  }

  void literal(std::string_view word) {
    if (text_.substr(pos_, word.size()) != word) fail("invalid literal");
    pos_ += word.size();
  }

  // Called before a container's contents are read, which also bounds how deep parseValue,
  // parseObject and parseArray can recurse on the call stack.
  void enter(int depth) {
    if (depth > limits_.maxDepth) throw JsonDecodeError({}, "nesting deeper than " + std::to_string(limits_.maxDepth) + " levels");
  }

  // A buildLevels of 0 builds everything. With 2, {"a":{"b":{"c":1}}} becomes {"a":{"b":null}},
  // because the innermost object is at depth 3. Skipped text is still parsed in full, so syntax
  // errors, limits and replaced characters count there as well.
  bool skipped(int depth) const { return limits_.buildLevels > 0 && depth > limits_.buildLevels; }

  Json parseObject(int depth, const std::string& path) {
    enter(depth);
    ++pos_;
    const bool build = !skipped(depth);
    std::vector<std::pair<std::string, Json>> members;
    std::unordered_map<std::string, size_t> index;
    size_t keys = 0;
    skipBlanks();
    if (peek() == '}') {
      ++pos_;
      return build ? Json::object() : Json();
    }
    for (;;) {
      skipBlanks();
      expect('"', atEnd() ? "unexpected end of input; expected a key" : "expected a key in double quotes");
      std::string key;
      parseStringBody(key);
      // Counts every key read, repeated ones included, and does so before the value is parsed. The
      // count is per object.
      if (++keys > limits_.maxKeys)
        throw JsonDecodeError(path, "has more than " + std::to_string(limits_.maxKeys) + " keys");
      skipBlanks();
      expect(':', "expected ':' after a key");
      skipBlanks();
      // Inside a skipped object the path stops growing, so an error there names the outermost
      // skipped container.
      Json value = parseValue(depth, build ? childPath(path, key) : path);
      if (build) place(members, index, std::move(key), std::move(value));
      skipBlanks();
      // After a comma the loop insists on another key, which is what rejects a trailing comma as
      // in {"a":1,}.
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      expect('}', atEnd() ? "unexpected end of input; expected ',' or '}'" : "expected ',' or '}'");
      break;
    }
    if (!build) return Json();
    // The keys in members are already unique thanks to place; appending without a lookup depends
    // on that.
    Json object = Json::object();
    auto& map = object.get_ref<Json::object_t&>();
    map.reserve(members.size());
    // Straight into the ordered map's storage: its own insert looks every key up again.
    for (auto& [key, value] : members) map.Container::emplace_back(std::move(key), std::move(value));
    return object;
  }

  // A repeated key keeps its first place and its last value, as nlohmann's parser does.
  static void place(std::vector<std::pair<std::string, Json>>& members, std::unordered_map<std::string, size_t>& index,
                    std::string key, Json value) {
    // The scan serves the first 16 distinct keys. Adding the 16th fills the index with all of
    // them, and from then on each key goes through the index, which must stay in step with
    // members.
    if (members.size() < kScanKeys && index.empty()) {
      for (auto& member : members) {
        if (member.first == key) {
          member.second = std::move(value);
          return;
        }
      }
      members.emplace_back(std::move(key), std::move(value));
      if (members.size() == kScanKeys)
        for (size_t i = 0; i < members.size(); ++i) index.emplace(members[i].first, i);
      return;
    }
    // The position offered is the one a new key is about to take: the 17th distinct key is indexed
    // as 16 and then appended there. The key is copied here because members needs it too.
    const auto [it, added] = index.emplace(key, members.size());
    if (!added) {
      members[it->second].second = std::move(value);
      return;
    }
    members.emplace_back(std::move(key), std::move(value));
  }

  // Elements get the array's own path, without an index. There is no limit on the number of
  // elements other than the size of the input.
  Json parseArray(int depth, const std::string& path) {
    enter(depth);
    ++pos_;
    const bool build = !skipped(depth);
    Json array = build ? Json::array() : Json();
    skipBlanks();
    if (peek() == ']') {
      ++pos_;
      return array;
    }
    for (size_t i = 0;; ++i) {
      skipBlanks();
      Json value = parseValue(depth, path);
      if (build) array.push_back(std::move(value));
      skipBlanks();
      if (peek() == ',') {
        ++pos_;
        continue;
      }
      expect(']', atEnd() ? "unexpected end of input; expected ',' or ']'" : "expected ',' or ']'");
      return array;
    }
  }

  // Follows the JSON grammar by hand, since from_chars alone would accept forms such as 01. Here
  // 01 stops after the 0 and the caller rejects the 1.
  Json parseNumber() {
    const size_t start = pos_;
    bool integer = true;
    if (peek() == '-') ++pos_;
    if (peek() == '0') {
      ++pos_;
    } else if (peek() >= '1' && peek() <= '9') {
      while (peek() >= '0' && peek() <= '9') ++pos_;
    } else {
      fail("invalid number");
    }
    if (peek() == '.') {
      integer = false;
      ++pos_;
      if (!(peek() >= '0' && peek() <= '9')) fail("invalid number; expected a digit after '.'");
      while (peek() >= '0' && peek() <= '9') ++pos_;
    }
    if (peek() == 'e' || peek() == 'E') {
      integer = false;
      ++pos_;
      if (peek() == '+' || peek() == '-') ++pos_;
      if (!(peek() >= '0' && peek() <= '9')) fail("invalid number; expected a digit in the exponent");
      while (peek() >= '0' && peek() <= '9') ++pos_;
    }
    const std::string_view literal = text_.substr(start, pos_ - start);
    const char* first = literal.data();
    const char* last = first + literal.size();
    // Negative integers are read as int64_t and the others as uint64_t, so 18446744073709551615
    // still fits. A value out of range, such as one more than that or 1e999, falls through to
    // numberLiteral with its original text.
    if (integer) {
      if (literal.front() == '-') {
        int64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) return Json(value);
      } else {
        uint64_t value = 0;
        if (std::from_chars(first, last, value).ec == std::errc()) return Json(value);
      }
    } else {
      double value = 0;
      if (std::from_chars(first, last, value).ec == std::errc()) return Json(value);
    }
    return JsonReader::numberLiteral(literal);
  }

  // Appends U+FFFD in its UTF-8 form and counts it, so the caller can learn that the text was
  // altered.
  void replaced(std::string& out) {
    out += "\xEF\xBF\xBD";
    ++report_.replacedCharacters;
  }

  // U+00E9, for example, becomes C3 A9. Surrogates must not be passed in; escape combines or
  // replaces them first.
  static void appendUtf8(std::string& out, uint32_t cp) {
    if (cp < 0x80) {
      out += char(cp);
    } else if (cp < 0x800) {
      out += char(0xC0 | (cp >> 6));
      out += char(0x80 | (cp & 0x3F));
    } else if (cp < 0x10000) {
      out += char(0xE0 | (cp >> 12));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    } else {
      out += char(0xF0 | (cp >> 18));
      out += char(0x80 | ((cp >> 12) & 0x3F));
      out += char(0x80 | ((cp >> 6) & 0x3F));
      out += char(0x80 | (cp & 0x3F));
    }
  }

  int hex4() {
    // pos_ never passes the end, so this subtraction cannot wrap around, and the loop below may
    // read four characters unchecked.
    if (text_.size() - pos_ < 4) fail("invalid string: '\\u' must be followed by 4 hex digits");
    int value = 0;
    for (int i = 0; i < 4; ++i) {
      const char c = text_[pos_++];
      value <<= 4;
      if (c >= '0' && c <= '9') value |= c - '0';
      else if (c >= 'a' && c <= 'f') value |= c - 'a' + 10;
      else if (c >= 'A' && c <= 'F') value |= c - 'A' + 10;
      else fail("invalid string: '\\u' must be followed by 4 hex digits");
    }
    return value;
  }

  void escape(std::string& out) {
    if (atEnd()) fail("invalid string: missing closing quote");
    const char c = text_[pos_++];
    switch (c) {
      case '"': out += '"'; return;
      case '\\': out += '\\'; return;
      case '/': out += '/'; return;
      case 'b': out += '\b'; return;
      case 'f': out += '\f'; return;
      case 'n': out += '\n'; return;
      case 'r': out += '\r'; return;
      case 't': out += '\t'; return;
      case 'u': break;
      default: fail("invalid string: forbidden character after backslash");
    }
    const int unit = hex4();
    // A low surrogate with no high one before it stands for no character.
    if (unit >= 0xDC00 && unit <= 0xDFFF) return replaced(out);
    if (unit >= 0xD800 && unit <= 0xDBFF) {
      if (text_.substr(pos_, 2) == "\\u") {
        const size_t back = pos_;
        pos_ += 2;
        const int low = hex4();
        // D83D followed by DE00 gives 0x10000 + 0xF400 + 0x200 = 0x1F600.
        if (low >= 0xDC00 && low <= 0xDFFF) return appendUtf8(out, 0x10000 + ((uint32_t(unit) - 0xD800) << 10) + (uint32_t(low) - 0xDC00));
        pos_ = back;  // the next escape stands on its own
      }
      return replaced(out);
    }
    appendUtf8(out, uint32_t(unit));
  }

  // Length of the well-formed UTF-8 sequence at pos_, or 0.
  size_t sequenceLength() const {
    // Past the end of the text this gives 0, which is in none of the ranges below, so a sequence
    // cut short counts as malformed.
    const auto byte = [&](size_t i) { return pos_ + i < text_.size() ? static_cast<unsigned char>(text_[pos_ + i]) : 0u; };
    const unsigned b0 = byte(0);
    const auto cont = [&](size_t i, unsigned lo = 0x80, unsigned hi = 0xBF) { return byte(i) >= lo && byte(i) <= hi; };
    // The narrower second-byte ranges below rule out overlong forms (E0, F0), surrogates (ED) and
    // code points above U+10FFFF (F4).
    if (b0 >= 0xC2 && b0 <= 0xDF) return cont(1) ? 2 : 0;
    if (b0 == 0xE0) return cont(1, 0xA0) && cont(2) ? 3 : 0;
    if ((b0 >= 0xE1 && b0 <= 0xEC) || b0 == 0xEE || b0 == 0xEF) return cont(1) && cont(2) ? 3 : 0;
    if (b0 == 0xED) return cont(1, 0x80, 0x9F) && cont(2) ? 3 : 0;
    if (b0 == 0xF0) return cont(1, 0x90) && cont(2) && cont(3) ? 4 : 0;
    if (b0 >= 0xF1 && b0 <= 0xF3) return cont(1) && cont(2) && cont(3) ? 4 : 0;
    if (b0 == 0xF4) return cont(1, 0x80, 0x8F) && cont(2) && cont(3) ? 4 : 0;
    return 0;
  }

  // After the opening quote; leaves pos_ after the closing one.
  void parseStringBody(std::string& out) {
    for (;;) {
      // Plain ASCII is gathered into a run and appended in one go; only quotes, backslashes,
      // control characters and non-ASCII bytes leave the fast loop.
      const size_t run = pos_;
      while (!atEnd()) {
        const unsigned char c = static_cast<unsigned char>(text_[pos_]);
        if (c == '"' || c == '\\' || c < 0x20 || c >= 0x80) break;
        ++pos_;
      }
      out.append(text_.data() + run, pos_ - run);
      if (atEnd()) fail("invalid string: missing closing quote");
      const unsigned char c = static_cast<unsigned char>(text_[pos_]);
      if (c == '"') {
        ++pos_;
        return;
      }
      if (c == '\\') {
        ++pos_;
        escape(out);
      } else if (c < 0x20) {
        fail("invalid string: control characters must be escaped");
      } else if (const size_t length = sequenceLength()) {
        out.append(text_.data() + pos_, length);
        pos_ += length;
      } else {
        // Skips one byte only, so a good character right after a bad byte survives: E2 82 41 gives
        // two replacements and then "A".
        ++pos_;
        replaced(out);
      }
    }
  }

  std::string_view text_;
  const JsonBodyLimits& limits_;
  JsonBodyReport& report_;
  size_t pos_ = 0;
};

}  // namespace

// The report is added to, not reset, so one that is reused keeps a running total, and after an
// exception it holds the replacements made up to that point. A null report is allowed.
Json JsonBodyParser::parse(std::string_view text, const JsonBodyLimits& limits, JsonBodyReport* report) {
  if (text.size() > limits.maxBytes)
    throw JsonDecodeError({}, "input of " + std::to_string(text.size()) + " bytes exceeds the limit of " +
                                  std::to_string(limits.maxBytes));
  JsonBodyReport local;
  return Parser(text, limits, report ? *report : local).document();
}

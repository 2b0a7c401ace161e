#pragma once

#include "support/libs/json/JsonReader.h"

#include <cstddef>
#include <string_view>

// Bounds for text that comes from outside (message bodies, order contexts).
struct JsonBodyLimits {
  size_t maxBytes = 4 * 1024 * 1024;
  int maxDepth = 64;
  // Keys of one object; a real record has a dozen.
  size_t maxKeys = 1000;
  // Objects and arrays nested deeper than this many levels are checked but not built (they
  // read as null), so a message's head is read without building its order context. 0
  // builds everything.
  int buildLevels = 0;
};

// What the parser mended on the way.
struct JsonBodyReport {
  // Invalid UTF-8 bytes and lone surrogate escapes, each replaced with U+FFFD.
  int replacedCharacters = 0;
};

// A strict JSON parser for outside text, in one pass and in time linear in the text,
// whatever its keys: nlohmann's ordered objects look up every key they insert, so an
// object of 200,000 keys took half a minute. Integer literals beyond 64 bits and numbers
// beyond a double are kept as their literal text (see JsonReader::numberText), so no
// number is read inexactly and a huge one is range-checked where it is used. Failures are
// JsonDecodeError: "not valid JSON at line L, column C: why", never quoting the input.
class JsonBodyParser {
 public:
  static Json parse(std::string_view text, const JsonBodyLimits& limits = {}, JsonBodyReport* report = nullptr);
};

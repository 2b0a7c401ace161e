#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>
#include <vector>

struct Promotion {
  std::string name;  // carries rich-text markup
  std::vector<std::string> tags;
  std::string imageUrl;

  static Promotion fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const Promotion&) const = default;
};

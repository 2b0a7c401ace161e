#pragma once

#include "branding/tools/TextItem.h"
#include "support/libs/json/JsonReader.h"

#include <string>
#include <vector>

struct Promotion {
  std::string name;  // carries rich-text markup
  std::vector<std::string> tags;
  std::string imageUrl;

  static Promotion fromJson(const JsonReader& json);
  Json toJson() const;
  // The name as rich-text runs; maxLines 0 or less keeps every line.
  std::vector<TextItem> getNameTextItems(int maxLines) const;
  bool operator==(const Promotion&) const = default;
};

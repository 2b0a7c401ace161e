#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>
#include <vector>

// Lists inside the order context: null or missing gives an empty list.
namespace model_lists {

template <class T>
std::vector<T> read(const JsonReader& object, const char* key) {
  std::vector<T> items;
  const JsonReader list = object.at(key);
  if (list.isNull()) return items;
  for (const JsonReader& item : list.asArray()) items.push_back(T::fromJson(item));
  return items;
}

template <class T>
Json write(const std::vector<T>& items) {
  Json list = Json::array();
  for (const T& item : items) list.push_back(item.toJson());
  return list;
}

std::vector<std::string> readStrings(const JsonReader& object, const char* key);
// Strings that are drawn, each cut as JsonReader::asText cuts.
std::vector<std::string> readTexts(const JsonReader& object, const char* key);

}  // namespace model_lists

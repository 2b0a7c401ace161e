/*
 * Reads string lists in their original order, duplicates included.
 */
#include "app/models/context/ModelLists.h"

namespace model_lists {

// For values that must stay whole, such as the greeting's promo images; text meant for drawing
// goes through readTexts().
std::vector<std::string> readStrings(const JsonReader& object, const char* key) {
  std::vector<std::string> items;
  const JsonReader list = object.at(key);
  if (list.isNull()) return items;
  for (const JsonReader& item : list.asArray()) items.push_back(item.asString());
  return items;
}

std::vector<std::string> readTexts(const JsonReader& object, const char* key) {
  std::vector<std::string> items;
  const JsonReader list = object.at(key);
  if (list.isNull()) return items;
  for (const JsonReader& item : list.asArray()) items.push_back(item.asText());
  return items;
}

}  // namespace model_lists

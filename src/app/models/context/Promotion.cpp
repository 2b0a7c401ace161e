/*
 * Decodes and encodes a promotion as JSON and splits its marked-up name into text runs.
 */
#include "app/models/context/Promotion.h"

#include "app/models/context/ModelLists.h"
#include "branding/tools/ToolsRichText.h"

Promotion Promotion::fromJson(const JsonReader& json) {
  json.requireObject();
  // Positional, in the struct's field order; a name or picture that reads as none becomes "".
  return {json.optText("name").value_or(""), model_lists::readTexts(json, "tags"),
          json.optString("imageUrl").value_or("")};
}

Json Promotion::toJson() const {
  return Json{{"name", name}, {"tags", tags}, {"imageUrl", imageUrl}};
}

std::vector<TextItem> Promotion::getNameTextItems(int maxLines) const {
  return ToolsRichText::nameTextItems(QString::fromStdString(name), maxLines);
}

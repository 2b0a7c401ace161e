/*
 * Turns a configuration document into typed sections and back, and looks texts up in it.
 * fromText() parses the bytes and hands the tree to fromJson(), which decodes the general section
 * and the localisations into structs. The texts table stays raw JSON once its entries are checked,
 * and getTranslate() reads it in that form.
 */
#include "branding/models/BuildConfig.h"

namespace {

// A texts table entry is a text, or an object of language code -> text.
void checkTextsEntry(const JsonReader& entry) {
  if (entry.isNull() || entry.value().is_string()) return;
  if (!entry.value().is_object()) entry.failValue("is neither a text nor an object of texts");
  for (auto it = entry.value().begin(); it != entry.value().end(); ++it) {
    const JsonReader text = entry.at(it.key().c_str());
    // Called only for its type check; the result is dropped.
    if (!text.isNull()) text.asString();
  }
}

}  // namespace

BuildConfig BuildConfig::fromJson(const JsonReader& value) {
  value.requireObject();
  BuildConfig config;
  if (auto general = value.optObject("general_config")) config.generalConfig = GeneralConfig::fromJson(*general);
  for (const JsonReader& localization : value.optArray("localizations"))
    config.localizations.push_back(Localization::fromJson(localization));
  if (auto texts = value.optObject("texts_model")) {
    // The entries are checked before the table is stored, so a wrongly shaped one fails the whole
    // decoding.
    for (auto it = texts->value().begin(); it != texts->value().end(); ++it) checkTextsEntry(texts->at(it.key().c_str()));
    config.textsModel = texts->value();
  }
  return config;
}

BuildConfig BuildConfig::fromText(const QByteArray& text) {
  const Json document = JsonReader::parse(std::string_view(text.constData(), static_cast<size_t>(text.size())));
  return fromJson(JsonReader(document));
}

Json BuildConfig::toJson() const {
  Json json = Json::object();
  json["general_config"] = generalConfig.toJson();
  Json list = Json::array();
  for (const Localization& localization : localizations) list.push_back(localization.toJson());
  json["localizations"] = std::move(list);
  json["texts_model"] = textsModel;
  return json;
}

std::optional<QString> BuildConfig::getTranslate(const QString& key) const {
  const auto entry = textsModel.find(key.toStdString());
  if (entry == textsModel.end()) return std::nullopt;
  if (entry->is_string()) return QString::fromStdString(entry->get<std::string>());
  if (entry->is_object()) {
    // Other languages are not consulted: {"ru": "A", "en": "B"} gives "A", and {"en": "B"} gives
    // no text.
    const auto ru = entry->find("ru");
    if (ru != entry->end() && ru->is_string()) return QString::fromStdString(ru->get<std::string>());
  }
  return std::nullopt;
}

#pragma once

#include "branding/models/GeneralConfig.h"
#include "branding/models/Localization.h"

#include <optional>
#include <vector>

// The build configuration: general section with the design, localisations with their
// brands, and the texts table that rewords the display.
struct BuildConfig {
  GeneralConfig generalConfig;
  std::vector<Localization> localizations;
  // Text key -> a text, or an object of language code -> text.
  Json textsModel = Json::object();

  static BuildConfig fromJson(const JsonReader& value);
  // Parses and decodes a whole document; a JsonDecodeError when it is not a configuration.
  static BuildConfig fromText(const QByteArray& text);
  Json toJson() const;

  // The text of a key: a plain text, or the "ru" entry of a per-language object.
  std::optional<QString> getTranslate(const QString& key) const;
};

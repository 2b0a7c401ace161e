#pragma once

#include "support/libs/json/JsonReader.h"

#include <QString>
#include <QStringList>

struct BuildConfig;

// Downloads the fonts that the configuration backend's document names, and registers the
// fonts of the families that the build configuration's presets use.
class FontsLoader {
 public:
  // Fetches every font named by a path-like "font_family" of the document from
  // https://<host> and saves it in the documents folder under its plain file name.
  // Fails with AppBuilderException (a font that cannot be loaded) or JsonDecodeError
  // (a document without "general_config", "brands" or a brand's "config"/"localizations").
  void download(const QString& host, const Json& response) const;

  // Registers one font per family, from the asset fonts or the documents folder; families
  // listed in the font manifest are skipped. A font that fails to register throws.
  void loadFonts(const BuildConfig& buildConfig) const;

  // Every "font_family" string of the object and of its nested objects (not arrays), in order.
  static void collectFontFamilies(const Json& object, QStringList& into);
  // The font names of a backend document, in search order, without duplicates.
  static QStringList collectDocumentFonts(const JsonReader& document);
  // The families of the presets of a build configuration.
  static QStringList collectConfigFamilies(const BuildConfig& buildConfig);
  // The local font files: files directly in the folder whose second dot-separated part is ttf or otf.
  static QStringList localFontFiles(const QString& folder);
};

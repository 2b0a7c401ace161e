/*
 * Handles the fonts named under "font_family" keys in two separate passes. download walks the raw
 * backend document and saves the path-like names as files in the documents folder; loadFonts walks
 * the decoded configuration and registers a font for each family from the assets or, failing that,
 * from that folder. The folder is the only link between the passes: a saved file is found again
 * when its name up to the first dot equals the family. Both passes gather names through
 * collectFontFamilies, which keeps first-seen order and drops duplicates.
 */
#include "branding/tools/FontsLoader.h"

#include "branding/AppAssets.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/Logger.h"
#include "branding/models/BuildConfig.h"
#include "branding/models/DesignConfig.h"
#include "branding/tools/AppBuilderException.h"
#include "branding/models/FontFamilies.h"
#include "branding/tools/ZelborTools.h"
#include "support/utils/AppPaths.h"
#include "support/utils/PrivatePaths.h"

#include <QDir>
#include <QFile>
#include <QFontDatabase>
#include <cstdio>

namespace {

void collectPresets(const JsonReader& config, QStringList& into) {
  for (const char* key : DesignConfig::presetKeys)
    if (auto preset = config.optObject(key)) FontsLoader::collectFontFamilies(preset->value(), into);
}

// Flushed at once so that the line shows before a slow download, even when stdout is a pipe and
// therefore buffered.
void console(const QString& text) {
  std::fprintf(stdout, "%s\n", text.toUtf8().constData());
  std::fflush(stdout);
}

void logWarning(const QString& text) {
  if (Logger* logger = currentLogger()) logger->w(QStringLiteral("[FontsLoader.loadFonts] ") + text);
}

// Font links are fetched over https only: plain http links are upgraded.
QString httpsOnly(const QString& link) {
  if (link.startsWith(QStringLiteral("http://"), Qt::CaseInsensitive)) return QStringLiteral("https://") + link.mid(7);
  return link;
}

}  // namespace

// Appends to the caller's list without clearing it, so repeated calls with one list remove
// duplicates across presets, brands and localisations. A "font_family" value that is not a string
// is ignored, and an object under that key is not searched.
void FontsLoader::collectFontFamilies(const Json& object, QStringList& into) {
  if (!object.is_object()) return;
  for (auto it = object.begin(); it != object.end(); ++it) {
    if (it.key() == "font_family") {
      if (it->is_string()) {
        const QString name = QString::fromStdString(it->get<std::string>());
        if (!into.contains(name)) into.append(name);
      }
    } else if (it->is_object()) {
      collectFontFamilies(*it, into);
    }
  }
}

// The two accessors split required from optional: object() and array() throw when the key is
// missing, while the "config" of the general section and of a localisation may be absent and then
// adds no fonts.
QStringList FontsLoader::collectDocumentFonts(const JsonReader& document) {
  QStringList fonts;
  const JsonReader general = document.object("general_config");
  if (auto config = general.optObject("config")) collectPresets(*config, fonts);
  for (const JsonReader& brand : document.array("brands")) {
    collectPresets(brand.object("config"), fonts);
    for (const JsonReader& localization : brand.array("localizations"))
      if (auto config = localization.optObject("config")) collectPresets(*config, fonts);
  }
  return fonts;
}

void FontsLoader::download(const QString& host, const Json& response) const {
  const QStringList fonts = collectDocumentFonts(JsonReader(response));
  ZelborTools::log(QStringLiteral("FontsLoader. Founded fonts [") + fonts.join(QStringLiteral(", ")) + u']');
  for (const QString& name : fonts) {
    // Only a name with both a slash and a dot is taken as a file to fetch: "/fonts/Inter-Bold.ttf"
    // is downloaded, while the plain family "Inter-Bold" is passed over.
    if (!name.contains(u'/') || !name.contains(u'.')) continue;
    // Only the plain file name is used, so that a document cannot write outside the folder.
    const QString fileName = ZelborTools::safeFileName(name);
    if (fileName.isEmpty()) {
      ZelborTools::log(QStringLiteral("Skip font without a file name: ") + name);
      continue;
    }
    console(QStringLiteral("[ZELBOR SDK] Trying load font ") + name);
    QByteArray bytes;
    try {
      bytes = ZelborTools::loadFile(QStringLiteral("https://") + host, httpsOnly(name));
    } catch (...) {
      // The active exception has to be captured inside the handler to be reported as the cause.
      // The first failure ends the loop, and fonts saved before it stay in the folder.
      ZelborTools::throwError(QStringLiteral("Failed load font: [") + name + u']', std::current_exception(),
                              QStringLiteral("FontsLoader.download"));
    }
    console(QStringLiteral("[ZELBOR SDK] Saving font ") + name + QStringLiteral(" to assets"));
    // Done before each save because the folder may not exist yet; a document without downloadable
    // fonts never gets here.
    PrivatePaths::ensureDir(AppPaths::documentsDir(), nullptr, true);
    ZelborTools::saveFile(bytes, QDir(AppPaths::documentsDir()).filePath(fileName));
  }
}

// Order is the general design, then each localisation followed by its brands. loadFonts registers
// in this order.
QStringList FontsLoader::collectConfigFamilies(const BuildConfig& buildConfig) {
  QStringList families;
  auto fromDesign = [&families](const DesignConfig& design) {
    if (design.designConfigBasic) collectFontFamilies(design.designConfigBasic->toJson(), families);
    if (design.designConfigClassic) collectFontFamilies(design.designConfigClassic->toJson(), families);
    if (design.designConfigModern) collectFontFamilies(design.designConfigModern->toJson(), families);
  };
  fromDesign(buildConfig.generalConfig.designConfig);
  for (const Localization& localization : buildConfig.localizations) {
    fromDesign(localization.designConfig);
    for (const Brand& brand : localization.brands) fromDesign(brand.config);
  }
  return families;
}

QStringList FontsLoader::localFontFiles(const QString& folder) {
  // Sorting by name fixes which file wins when two share a base name: with Inter.otf and Inter.ttf
  // present, the otf is found first.
  const QFileInfoList files = QDir(folder).entryInfoList(QDir::Files, QDir::Name);
  logI(QStringLiteral("Found ") + QString::number(files.size()) + QStringLiteral(" files in local dir"));
  QStringList fonts;
  for (const QFileInfo& file : files) {
    const QStringList parts = file.fileName().split(u'.');
    // Guards at(1) below: a name without a dot splits into one part. "Inter-Bold.TTF" gives
    // "Inter-Bold" and "TTF", accepted after lower-casing.
    if (parts.size() < 2) continue;
    const QString extension = parts.at(1).toLower();
    if (extension != u"ttf" && extension != u"otf") continue;
    logI(QStringLiteral("Found font ") + file.fileName() + QStringLiteral(" files in local dir"));
    fonts.append(file.absoluteFilePath());
  }
  return fonts;
}

void FontsLoader::loadFonts(const BuildConfig& buildConfig) const {
  const QStringList families = collectConfigFamilies(buildConfig);
  logI(QStringLiteral("Founded fonts {") + families.join(QStringLiteral(", ")) + u'}');

  QStringList assetFonts;
  for (const QString& asset : AppAssets::list())
    if (asset.startsWith(QLatin1String(AppAssets::fontsFolder))) assetFonts.append(asset);
  QStringList manifestFamilies;
  if (auto manifest = AppAssets::read(AppAssets::fontManifest)) {
    const Json json = JsonReader::parse(std::string_view(manifest->constData(), static_cast<size_t>(manifest->size())));
    // A manifest that is not an array counts as empty, and entries without a string "family" are
    // passed over, so the families simply go on to the file lookup.
    for (const Json& entry : json.is_array() ? json : Json::array())
      if (entry.is_object() && entry.contains("family") && entry["family"].is_string())
        manifestFamilies.append(QString::fromStdString(entry["family"].get<std::string>()));
  }
  const QStringList localFiles = localFontFiles(AppPaths::documentsDir());

  for (const QString& family : families) {
    // A case-sensitive substring test, so a manifest entry with a prefix, such as
    // "packages/ui/Inter", still covers the family "Inter".
    const bool declared = std::any_of(manifestFamilies.begin(), manifestFamilies.end(),
                                      [&family](const QString& entry) { return entry.contains(family); });
    if (declared) {
      logT(QStringLiteral("Skip font family ") + family + QStringLiteral(" from FontManifest"));
      continue;
    }
    QByteArray bytes;
    // The prefix stops before the extension, so ttf and otf assets both match. Assets are tried
    // first; a local file is used only when no asset matches.
    const QString prefix = QLatin1String(AppAssets::fontsFolder) + u'/' + family;
    const auto asset = std::find_if(assetFonts.begin(), assetFonts.end(), [&prefix](const QString& a) { return a.startsWith(prefix); });
    if (asset != assetFonts.end()) {
      bytes = AppAssets::read(*asset).value_or(QByteArray());
    } else {
      logWarning(QStringLiteral("Not found asset for font family ") + family + QStringLiteral(" trying load in local"));
      const auto local = std::find_if(localFiles.begin(), localFiles.end(), [&family](const QString& path) {
        return QFileInfo(path).fileName().section(u'.', 0, 0) == family;
      });
      // A family with no file anywhere is skipped rather than treated as an error. It gets no
      // alias here, so unless one was registered earlier, FontFamilies::resolve returns the name
      // itself.
      if (local == localFiles.end()) continue;
      logI(QStringLiteral("Found local file for font family ") + QFileInfo(*local).fileName());
      QFile file(*local);
      if (file.open(QIODevice::ReadOnly)) bytes = file.readAll();
    }
    const int id = QFontDatabase::addApplicationFontFromData(bytes);
    // Bytes left empty by a failed read also end here, since Qt returns -1 for data it cannot
    // load. The throw stops the remaining families, while those already registered stay.
    if (id < 0) throw AppBuilderException(QStringLiteral("Failed register font family ") + family, QStringLiteral("not a font"), {});
    // Links the design's name to the names stored inside the font, for example "Inter-Bold" to
    // "Inter", so it has to follow the registration that yields the id.
    FontFamilies::registerAlias(family, QFontDatabase::applicationFontFamilies(id));
  }
}

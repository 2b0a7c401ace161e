#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>
#include <optional>

// The application's asset bundle: files of the repository's assets/ folder compiled into
// the resources under ":/assets/". An asset path such as "assets/build_config.json" can be
// pointed at a local file instead (tests, the command-line tool); an empty override makes
// the asset missing.
class AppAssets {
 public:
  static constexpr const char* buildConfig = "assets/build_config.json";
  static constexpr const char* buildAssets = "assets/build_assets.json";
  static constexpr const char* translate = "assets/translate.txt";
  static constexpr const char* fontManifest = "assets/FontManifest.json";
  static constexpr const char* fontsFolder = "assets/fonts";

  // Where the asset is read from: the override, else ":/" + path.
  static QString filePath(const QString& asset);
  static bool exists(const QString& asset);
  // The asset's bytes, or nothing with error set.
  static std::optional<QByteArray> read(const QString& asset, QString* error = nullptr);
  // The asset manifest: every bundled asset path ("assets/...") in sorted order.
  static QStringList list();
  // A qrc URL for views ("qrc:/assets/..."), or a file URL for an override.
  static QString url(const QString& asset);

  static void setOverride(const QString& asset, const QString& localFile);
  static void clearOverrides();
};

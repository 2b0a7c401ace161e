/*
 * Resolves asset paths to bundled resources or to local files set as overrides. Reading, existence
 * checks and URLs consult one override table shared by the whole process, so an override affects
 * later lookups everywhere until it is cleared.
 */
#include "branding/AppAssets.h"

#include <QDirIterator>
#include <QFile>
#include <QHash>
#include <QUrl>

namespace {

// Created on first use, so it is ready even for callers that run during static initialization.
QHash<QString, QString>& overrides() {
  static QHash<QString, QString> table;
  return table;
}

}  // namespace

QString AppAssets::filePath(const QString& asset) {
  auto it = overrides().constFind(asset);
  if (it != overrides().constEnd()) return *it;
  return QStringLiteral(":/") + asset;
}

bool AppAssets::exists(const QString& asset) {
  const QString path = filePath(asset);
  // An empty override yields an empty path, which counts as missing without a file lookup.
  return !path.isEmpty() && QFile::exists(path);
}

std::optional<QByteArray> AppAssets::read(const QString& asset, QString* error) {
  const QString path = filePath(asset);
  QFile file(path);
  if (path.isEmpty() || !file.open(QIODevice::ReadOnly)) {
    if (error) *error = QStringLiteral("Unable to load asset: \"%1\"").arg(asset);
    return std::nullopt;
  }
  return file.readAll();
}

QStringList AppAssets::list() {
  QStringList assets;
  // Entries come as ":/assets/..."; cutting two characters leaves the asset path. Overrides play
  // no part here.
  QDirIterator it(QStringLiteral(":/assets"), QDir::Files, QDirIterator::Subdirectories);
  while (it.hasNext()) assets.append(it.next().mid(2));
  assets.sort();
  return assets;
}

QString AppAssets::url(const QString& asset) {
  auto it = overrides().constFind(asset);
  if (it != overrides().constEnd()) return QUrl::fromLocalFile(*it).toString();
  return QStringLiteral("qrc:/") + asset;
}

void AppAssets::setOverride(const QString& asset, const QString& localFile) {
  overrides().insert(asset, localFile);
}

void AppAssets::clearOverrides() {
  overrides().clear();
}

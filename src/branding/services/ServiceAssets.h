#pragma once

#include <QHash>
#include <QString>

// Preloads the image assets the brand names and answers which of them exist, so that
// views can fall back to built-in drawings; starts the font registration.
class ServiceAssets {
 public:
  void init();
  bool isAssetExists(const QString& path) const;

 private:
  void loadAsset(const QString& path);
  void loadNameTable();

  bool initialized_ = false;
  QHash<QString, bool> paths_;
  QHash<QString, QString> names_;
};

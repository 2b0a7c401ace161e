#pragma once

#include "support/utils/Future.h"

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QString>
#include <memory>

// The one picture cache of the display: https pictures are downloaded once into the cache
// folder and read from there afterwards, however old (the terminal changes a picture by
// changing its URL). The folder is kept under a size bound by removing the least recently
// used files first. Local pictures (file:// URLs, plain paths, the bundled qrc:/ assets) are
// used where they are.
class ServiceImageCache {
 public:
  static constexpr qint64 defaultMaxBytes = 256LL * 1024 * 1024;
  static constexpr int defaultTimeoutMs = 30000;
  // A picture larger than this is refused while downloading.
  static constexpr qint64 maxPictureBytes = 32LL * 1024 * 1024;

  using Headers = QList<QPair<QByteArray, QByteArray>>;

  explicit ServiceImageCache(QString folder = {}, qint64 maxBytes = defaultMaxBytes, int timeoutMs = defaultTimeoutMs);

  // The local file of the picture; fails with the download's error. One download per URL
  // at a time: callers asking meanwhile share it.
  Future<QString> file(const QString& url, const Headers& headers = {});
  // Starts downloads ahead of display; failures are left to the later file() call.
  void precache(const QStringList& urls);
  // The cached file of an https URL, whether or not it exists yet.
  QString cachedPath(const QString& url) const;
  const QString& folder() const { return folder_; }

  // Removes the least recently used files until the folder holds at most maxBytes.
  void trim();

 private:
  void download(const QString& url, const Headers& headers);
  void finish(const QString& url, const QString& file, const QString& error);

  QString folder_;
  qint64 maxBytes_;
  int timeoutMs_;
  QNetworkAccessManager manager_;
  QHash<QString, std::shared_ptr<Promise<QString>>> inFlight_;
  int downloadsSinceTrim_ = 0;
};

#pragma once

#include "app/services/images/CachedPicture.h"
#include "support/utils/Future.h"

#include <QHash>
#include <QList>
#include <QNetworkAccessManager>
#include <QPair>
#include <QSet>
#include <QString>
#include <QStringList>
#include <memory>
#include <optional>

// The one picture cache of the display: https pictures are downloaded once into the cache
// folder and read from there afterwards, however old (the terminal changes a picture by
// changing its URL). The folder is kept under a size bound by removing the least recently
// used files first. Local pictures (file:// URLs, plain paths, the bundled qrc:/ assets) are
// used where they are. When the folder cannot take a download (read-only, disk full), the
// picture is kept in memory instead, within maxMemoryBytes.
class ServiceImageCache {
 public:
  static constexpr qint64 defaultMaxBytes = 256LL * 1024 * 1024;
  static constexpr int defaultTimeoutMs = 30000;
  // A picture larger than this is refused while downloading.
  static constexpr qint64 maxPictureBytes = 32LL * 1024 * 1024;
  static constexpr qint64 maxMemoryBytes = 64LL * 1024 * 1024;

  using Headers = QList<QPair<QByteArray, QByteArray>>;

  explicit ServiceImageCache(QString folder = {}, qint64 maxBytes = defaultMaxBytes, int timeoutMs = defaultTimeoutMs);

  // The picture, from its file or from memory; fails with the download's error. One
  // download per URL at a time: callers asking meanwhile share it.
  Future<CachedPicture> picture(const QString& url, const Headers& headers = {});
  // Starts downloads ahead of display; failures are left to the later picture() call.
  void precache(const QStringList& urls);
  // The cached file of an https URL, whether or not it exists yet.
  QString cachedPath(const QString& url) const;
  // The cached file of an https URL when there is one, marked as recently used. An empty
  // file is no picture (a write cut short): it is removed and counts as none.
  std::optional<QString> cachedFile(const QString& url) const;
  // Forgets the kept copy of a picture that did not decode. True when the picture is to
  // be downloaded once more, which happens once a run for a URL: a source that keeps
  // serving something else is not asked again and again.
  bool discard(const QString& url);
  const QString& folder() const { return folder_; }

  // Removes the least recently used files until the folder holds at most maxBytes.
  void trim();

 private:
  void download(const QString& url, const Headers& headers);
  CachedPicture keep(const QString& url, const QByteArray& bytes);
  void keepInMemory(const QString& url, const QByteArray& bytes);
  void forgetInMemory(const QString& url);
  void sayWriteFailure(const QString& error);
  void finish(const QString& url, const CachedPicture& picture, const QString& error);

  QString folder_;
  qint64 maxBytes_;
  int timeoutMs_;
  QNetworkAccessManager manager_;
  QHash<QString, std::shared_ptr<Promise<CachedPicture>>> inFlight_;
  int downloadsSinceTrim_ = 0;
  // Pictures the folder could not take, oldest first.
  QHash<QString, QByteArray> inMemory_;
  QStringList inMemoryOrder_;
  qint64 inMemoryBytes_ = 0;
  QSet<QString> discarded_;
  bool writeFailureSaid_ = false;
};

#pragma once

#include "app/services/images/ServiceImageCache.h"
#include "support/utils/Future.h"

#include <QColor>
#include <QHash>
#include <QObject>
#include <QString>
#include <memory>
#include <optional>

// A dish picture and whether the cache already had it.
struct DishImageFile {
  CachedPicture picture;
  bool fromCache = false;
};

// The picture source of the recommended-dish cards: files come from the shared image
// cache (downloaded once, used however old). On the way, when the brand's
// "background_dish" asks for it, the colour of the picture's bottom-left or bottom-right
// pixel is taken for the card's background and announced with EventDishImageLoaded.
class ServiceDishImages {
 public:
  ServiceDishImages();
  ~ServiceDishImages();
  ServiceDishImages(const ServiceDishImages&) = delete;
  ServiceDishImages& operator=(const ServiceDishImages&) = delete;

  // The Accept header of a dish picture download.
  static const QByteArray acceptHeader;
  // Pictures with more pixels than this are decoded scaled down for the colour.
  static constexpr qint64 maxColorPixels = 2048LL * 2048;

  // The card background for a picture, or nothing (the card keeps its preset colour).
  std::optional<QColor> getColor(const QString& imageUrl);
  // One fetch: the file from the cache or downloaded, its colour taken when needed.
  Future<DishImageFile> getImageFile(const QString& url);
  // The cached file of a picture, when there is one.
  std::optional<QString> getFileFromCache(const QString& key) const;
  Future<CachedPicture> downloadFile(const QString& url, const ServiceImageCache::Headers& headers);
  // Forgets every extracted colour.
  void clearCache() { colors_.clear(); }

  int inFlight() const { return inFlight_; }

  // The colour of the bottom-left (left) or bottom-right pixel, read at 8 bits a channel
  // whatever the picture holds (16-bit, grey-scale, palette); nothing with error set when
  // it is not a picture or is refused as too large.
  static std::optional<QColor> extractColor(const CachedPicture& picture, bool left, QString* error);

 private:
  void checkDesign();
  static std::optional<QString> backgroundDish();
  void finish(const QString& url, const DishImageFile& file, qint64 elapsedNs, Promise<DishImageFile> promise);
  void fail(const QString& url, std::exception_ptr error, Promise<DishImageFile> promise);
  // Takes the colour off the UI thread, then stores it and announces it.
  void extract(const QString& url, const CachedPicture& picture, const QString& mode);

  class Inbox;

  QHash<QString, QColor> colors_;
  std::optional<QString> backgroundDish_;
  int inFlight_ = 0;
  // Receives the decoded colours and the downloads back on the UI thread; gone with the
  // service, and with it whatever was posted to it.
  QObject receiver_;
  // Shared with the colour tasks, which can outlive the service (at exit, after a render, at a
  // registry reset): it is closed before the receiver goes.
  std::shared_ptr<Inbox> inbox_;
};

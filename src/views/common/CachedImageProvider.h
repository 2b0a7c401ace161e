#pragma once

#include "app/services/images/CachedPicture.h"
#include "support/utils/Future.h"

#include <QQuickAsyncImageProvider>
#include <QSet>
#include <functional>
#include <memory>

// "image://cache/<percent-encoded URL>": pictures through the display's image cache,
// decoded off the UI thread at the size the view asks for (never larger than needed), and
// refused when too large to decode at all (BoundedImageReader), so a huge or broken picture
// costs neither memory nor a frozen screen. A kept copy that does not decode is dropped and
// the picture fetched once more.
// "image://cache/circle/<percent-encoded URL>": the same picture covering the requested box,
// cut to the circle inside it (transparent outside), for round avatars.
// "image://dish/<percent-encoded URL>": the same for dish pictures, whose files come
// through the dish image service (which also takes their background colour).
class ServiceDishImages;
class ServiceImageCache;

class CachedImageProvider : public QQuickAsyncImageProvider {
 public:
  static constexpr const char* name = "cache";
  static constexpr const char* dishName = "dish";
  // The picture of a URL, on the UI thread.
  using Fetch = std::function<Future<CachedPicture>(const QString& url)>;
  // Drops the kept copy of a picture that did not decode, on the UI thread; true when it is
  // to be fetched once more.
  using Discard = std::function<bool(const QString& url)>;

  // Without a discard function a broken copy is not fetched once more.
  explicit CachedImageProvider(Fetch fetch, Discard discard = {});
  // The provider of pictures through the image cache, which also drops broken copies; every
  // picture fails without one.
  static CachedImageProvider* forImages(ServiceImageCache* images);
  // The provider of dish pictures; every picture fails without the dish image service.
  static CachedImageProvider* forDishes(ServiceDishImages* dishes);
  // The largest side a picture is decoded at, whatever size the view asks for.
  static constexpr int maxSide = BoundedImageReader::maxSide;

  enum class Shape { asIs, circle };

  // A path ending in ".svg", in any letter case, is drawn as a vector picture, any other as
  // a raster picture.
  static bool isVectorPath(const QString& url);
  // The image source for a picture URL.
  static QString source(const QString& url, Shape shape = Shape::asIs);
  // The image source of another provider (dishName).
  static QString source(const QString& url, const char* provider);
  // The picture covering the box (aspect kept, centred, the overflow cut off) and cut to the
  // circle inside it, edges smoothed. The box defaults to the picture's shorter side squared.
  static QImage circular(const QImage& picture, QSize box);
  // Opaque inside the circle of the box, transparent outside, the edge smoothed.
  static QImage circleMask(QSize box);

  QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;

 private:
  Fetch fetch_;
  Discard discard_;
  // URLs of pictures refused as too large whose refusal is logged.
  std::shared_ptr<QSet<QString>> refusalsSaid_ = std::make_shared<QSet<QString>>();
};

#pragma once

#include <QQuickAsyncImageProvider>

// "image://cache/<percent-encoded URL>": pictures through the display's image cache,
// decoded off the UI thread at the size the view asks for (never larger than needed),
// so a huge or broken picture costs neither memory nor a frozen screen.
// "image://cache/circle/<percent-encoded URL>": the same picture covering the requested box,
// cut to the circle inside it (transparent outside), for round avatars.
class CachedImageProvider : public QQuickAsyncImageProvider {
 public:
  static constexpr const char* name = "cache";
  // The largest side a picture is decoded at when the view gives no size.
  static constexpr int maxSide = 2048;

  enum class Shape { asIs, circle };

  // A path ending in ".svg", in any letter case, is drawn as a vector picture, any other as
  // a raster picture.
  static bool isVectorPath(const QString& url);
  // The image source for a picture URL.
  static QString source(const QString& url, Shape shape = Shape::asIs);
  // The picture covering the box (aspect kept, centred, the overflow cut off) and cut to the
  // circle inside it, edges smoothed. The box defaults to the picture's shorter side squared.
  static QImage circular(const QImage& picture, QSize box);
  // Opaque inside the circle of the box, transparent outside, the edge smoothed.
  static QImage circleMask(QSize box);

  QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

#pragma once

#include <QQuickAsyncImageProvider>

// "image://cache/<percent-encoded URL>": pictures through the display's image cache,
// decoded off the UI thread at the size the view asks for (never larger than needed),
// so a huge or broken picture costs neither memory nor a frozen screen.
class CachedImageProvider : public QQuickAsyncImageProvider {
 public:
  static constexpr const char* name = "cache";
  // The largest side a picture is decoded at when the view gives no size.
  static constexpr int maxSide = 2048;

  // The image source for a picture URL.
  static QString source(const QString& url);

  QQuickImageResponse* requestImageResponse(const QString& id, const QSize& requestedSize) override;
};

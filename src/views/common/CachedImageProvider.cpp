#include "views/common/CachedImageProvider.h"

#include "app/services/ServiceImageCache.h"
#include "support/app/Registry.h"
#include "support/utils/ErrorText.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QRunnable>
#include <QThreadPool>
#include <QUrl>
#include <atomic>

namespace {

// The size to decode at: covering the requested box (the views crop), or within maxSide.
QSize decodeSize(const QSize& source, const QSize& requested) {
  if (!source.isValid() || source.isEmpty()) return {};
  double scale = 1.0;
  if (requested.width() > 0 && requested.height() > 0) {
    scale = std::max(double(requested.width()) / source.width(), double(requested.height()) / source.height());
  } else if (requested.width() > 0) {
    scale = double(requested.width()) / source.width();
  } else if (requested.height() > 0) {
    scale = double(requested.height()) / source.height();
  }
  scale = std::min(scale, double(CachedImageProvider::maxSide) / std::max(source.width(), source.height()));
  if (scale >= 1.0) return {};
  return QSize(std::max(1, qRound(source.width() * scale)), std::max(1, qRound(source.height() * scale)));
}

class CachedImageResponse : public QQuickImageResponse {
 public:
  CachedImageResponse(QString url, QSize requested) : url_(std::move(url)), requested_(requested) {
    // The cache lives on the UI thread; the provider may be asked from a loader thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [this] { fetch(); }, Qt::QueuedConnection);
  }

  QQuickTextureFactory* textureFactory() const override { return QQuickTextureFactory::textureFactoryForImage(image_); }
  QString errorString() const override { return error_; }
  void cancel() override { cancelled_ = true; }

 private:
  void fetch() {
    if (cancelled_ || !Registry::instance().isRegistered<ServiceImageCache>()) {
      fail(QStringLiteral("cancelled"));
      return;
    }
    di<ServiceImageCache>().file(url_).then([this](const QString& file) { decode(file); },
                                            [this](std::exception_ptr error) { fail(ErrorText::of(error)); });
  }

  void decode(const QString& file) {
    if (cancelled_) {
      fail(QStringLiteral("cancelled"));
      return;
    }
    QThreadPool::globalInstance()->start([this, file] {
      QImageReader reader(file);
      reader.setAutoTransform(true);
      if (const QSize size = decodeSize(reader.size(), requested_); size.isValid()) reader.setScaledSize(size);
      QImage image = reader.read();
      if (image.isNull()) {
        fail(QStringLiteral("not a picture: ") + reader.errorString());
        return;
      }
      // In the layout the scene graph draws from: otherwise its texture would be a
      // converted second copy of every picture, made on the render thread.
      if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
        image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
      image_ = std::move(image);
      emit finished();
    });
  }

  void fail(const QString& error) {
    error_ = error.isEmpty() ? QStringLiteral("failed") : error;
    emit finished();
  }

  QString url_;
  QSize requested_;
  QImage image_;
  QString error_;
  std::atomic_bool cancelled_{false};
};

}  // namespace

QString CachedImageProvider::source(const QString& url) {
  if (url.isEmpty()) return {};
  return QStringLiteral("image://") + QLatin1String(name) + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(url));
}

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
  return new CachedImageResponse(QUrl::fromPercentEncoding(id.toLatin1()), requestedSize);
}

#include "views/common/CachedImageProvider.h"

#include "app/services/images/ServiceDishImages.h"
#include "app/services/images/ServiceImageCache.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogText.h"
#include "support/utils/ErrorText.h"

#include <QCoreApplication>
#include <QPainter>
#include <QSet>
#include <QThreadPool>
#include <QUrl>
#include <atomic>
#include <memory>
#include <mutex>

namespace {

constexpr QLatin1String circlePrefix("circle/");

QString pathOf(const QString& url) {
  const QUrl parsed(url);
  return parsed.isValid() && !parsed.scheme().isEmpty() ? parsed.path() : url;
}

// The size to decode at: covering the requested box (the views crop), or within maxSide.
// A vector picture is drawn at that size even when it is larger than its own.
QSize decodeSize(const QSize& source, const QSize& requested, bool vector) {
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
  if (scale >= 1.0 && !vector) return {};
  return QSize(std::max(1, qRound(source.width() * scale)), std::max(1, qRound(source.height() * scale)));
}

class CachedImageResponse;

// The work behind one response. Qt deletes a response when its view no longer wants the
// picture, possibly while the file is still coming or being decoded, so the work holds this
// job and never the response; the result goes to the response only while it exists.
struct ImageJob {
  QString url;
  QSize requested;
  CachedImageProvider::Shape shape;
  CachedImageProvider::Fetch fetch;
  CachedImageProvider::Discard discard;
  bool fetchedAgain = false;  // on the UI thread
  std::shared_ptr<QSet<QString>> refusalsSaid;  // the provider's; on the UI thread
  std::atomic_bool cancelled{false};
  std::mutex mutex;
  CachedImageResponse* response = nullptr;  // guarded by mutex; cleared when it goes

  void start(const std::shared_ptr<ImageJob>& self);
  void decode(const std::shared_ptr<ImageJob>& self, const CachedPicture& picture);
  // Off the UI thread: the picture as the view draws it, or a null image with error set.
  QImage picture(const CachedPicture& picture, BoundedImageReader::Failure* failure, QString* error) const;
  void fetchAgainOrFail(const std::shared_ptr<ImageJob>& self, const QString& error);
  void sayRefused(const QString& error);
  void fail(const QString& error) { deliver(QImage(), error.isEmpty() ? QStringLiteral("failed") : error); }
  void deliver(QImage image, QString error);
};

class CachedImageResponse : public QQuickImageResponse {
 public:
  explicit CachedImageResponse(std::shared_ptr<ImageJob> job) : job_(std::move(job)) {
    job_->response = this;
    // The cache lives on the UI thread; the provider may be asked from a loader thread.
    QMetaObject::invokeMethod(QCoreApplication::instance(), [job = job_] { job->start(job); }, Qt::QueuedConnection);
  }
  ~CachedImageResponse() override {
    job_->cancelled = true;
    std::lock_guard lock(job_->mutex);
    job_->response = nullptr;
  }

  QQuickTextureFactory* textureFactory() const override { return QQuickTextureFactory::textureFactoryForImage(image_); }
  QString errorString() const override { return error_; }
  void cancel() override { job_->cancelled = true; }

  // On the response's own thread.
  void finish(QImage image, QString error) {
    image_ = std::move(image);
    error_ = std::move(error);
    emit finished();
  }

 private:
  std::shared_ptr<ImageJob> job_;
  QImage image_;
  QString error_;
};

void ImageJob::start(const std::shared_ptr<ImageJob>& self) {
  if (cancelled) return fail(QStringLiteral("cancelled"));
  Future<CachedPicture> picture;
  try {
    picture = fetch(url);
  } catch (...) {
    return fail(ErrorText::of(std::current_exception()));
  }
  picture.then([self](const CachedPicture& fetched) { self->decode(self, fetched); },
               [self](std::exception_ptr error) { self->fail(ErrorText::of(error)); });
}

void ImageJob::decode(const std::shared_ptr<ImageJob>& self, const CachedPicture& fetched) {
  if (cancelled) return fail(QStringLiteral("cancelled"));
  QThreadPool::globalInstance()->start([self, fetched] {
    if (self->cancelled) return self->fail(QStringLiteral("cancelled"));
    auto failure = BoundedImageReader::Failure::none;
    QString error;
    QImage image = self->picture(fetched, &failure, &error);
    // The kept copy is dropped on the UI thread, where the cache lives.
    if (failure == BoundedImageReader::Failure::broken) {
      QMetaObject::invokeMethod(
          QCoreApplication::instance(), [self, error] { self->fetchAgainOrFail(self, error); }, Qt::QueuedConnection);
      return;
    }
    if (failure == BoundedImageReader::Failure::refused)
      QMetaObject::invokeMethod(QCoreApplication::instance(), [self, error] { self->sayRefused(error); }, Qt::QueuedConnection);
    if (image.isNull()) return self->fail(error);
    self->deliver(std::move(image), QString());
  });
}

QImage ImageJob::picture(const CachedPicture& fetched, BoundedImageReader::Failure* failure, QString* error) const {
  // The picture's own name says how to draw it; the cache file's name need not.
  const auto reader = fetched.reader(CachedImageProvider::isVectorPath(url));
  QImage image = reader->read(decodeSize(reader->size(), requested, reader->isVector()));
  if (image.isNull()) {
    *failure = reader->failure();
    *error = reader->errorString();
    return {};
  }
  // The circle comes out premultiplied; anything else is put in the layout the scene graph
  // draws from, or its texture would be a converted second copy of every picture, made on
  // the render thread.
  if (shape == CachedImageProvider::Shape::circle) return CachedImageProvider::circular(image, requested);
  if (image.format() != QImage::Format_RGB32 && image.format() != QImage::Format_ARGB32_Premultiplied)
    image.convertTo(image.hasAlphaChannel() ? QImage::Format_ARGB32_Premultiplied : QImage::Format_RGB32);
  return image;
}

// The view shows its placeholder each time the picture is wanted; the log says why once.
void ImageJob::sayRefused(const QString& error) {
  if (refusalsSaid->contains(url)) return;
  refusalsSaid->insert(url);
  logE(QStringLiteral("Картинка не показана [%1]").arg(LogText::forEntry(url, 300)), LogText::forEntry(error, 300));
}

void ImageJob::fetchAgainOrFail(const std::shared_ptr<ImageJob>& self, const QString& error) {
  if (cancelled || fetchedAgain || !discard || !discard(url)) return fail(error);
  fetchedAgain = true;
  start(self);
}

void ImageJob::deliver(QImage image, QString error) {
  std::lock_guard lock(mutex);
  // Held under the lock, the response cannot go before the call is queued; a call queued to
  // a response that goes before it runs is dropped with it.
  if (!response) return;
  CachedImageResponse* target = response;
  QMetaObject::invokeMethod(
      target, [target, image = std::move(image), error = std::move(error)]() mutable { target->finish(std::move(image), std::move(error)); },
      Qt::QueuedConnection);
}

}  // namespace

QString CachedImageProvider::source(const QString& url, Shape shape) {
  if (url.isEmpty()) return {};
  // The encoded URL holds no "/", so the shape prefix cannot be mistaken for part of it.
  const QString prefix = shape == Shape::circle ? QString(circlePrefix) : QString();
  return QStringLiteral("image://") + QLatin1String(name) + u'/' + prefix + QString::fromLatin1(QUrl::toPercentEncoding(url));
}

QString CachedImageProvider::source(const QString& url, const char* provider) {
  if (url.isEmpty()) return {};
  return QStringLiteral("image://") + QLatin1String(provider) + u'/' + QString::fromLatin1(QUrl::toPercentEncoding(url));
}

bool CachedImageProvider::isVectorPath(const QString& url) {
  return pathOf(url).endsWith(QStringLiteral(".svg"), Qt::CaseInsensitive);
}

QImage CachedImageProvider::circleMask(QSize box) {
  QImage mask(box, QImage::Format_ARGB32_Premultiplied);
  mask.fill(Qt::transparent);
  QPainter painter(&mask);
  painter.setRenderHint(QPainter::Antialiasing);
  painter.setPen(Qt::NoPen);
  painter.setBrush(Qt::black);
  painter.drawEllipse(QRectF(QPointF(0, 0), QSizeF(box)));
  return mask;
}

QImage CachedImageProvider::circular(const QImage& picture, QSize box) {
  if (picture.isNull()) return {};
  if (box.width() <= 0 || box.height() <= 0) {
    const int side = std::min(picture.width(), picture.height());
    box = QSize(side, side);
  }
  QImage out(box, QImage::Format_ARGB32_Premultiplied);
  out.fill(Qt::transparent);
  QPainter painter(&out);
  painter.setRenderHints(QPainter::Antialiasing | QPainter::SmoothPixmapTransform);
  const double scale = std::max(double(box.width()) / picture.width(), double(box.height()) / picture.height());
  const QSizeF covered(picture.width() * scale, picture.height() * scale);
  painter.drawImage(QRectF(QPointF((box.width() - covered.width()) / 2, (box.height() - covered.height()) / 2), covered),
                    picture);
  // Keeps the picture only inside the circle, with a smooth edge. The mask covers the whole
  // box: a composition applies only where something is drawn.
  painter.setCompositionMode(QPainter::CompositionMode_DestinationIn);
  painter.drawImage(0, 0, circleMask(box));
  painter.end();
  return out;
}

CachedImageProvider::CachedImageProvider(Fetch fetch, Discard discard) : fetch_(std::move(fetch)), discard_(std::move(discard)) {
  if (!discard_) discard_ = [](const QString&) { return false; };
}

CachedImageProvider* CachedImageProvider::forImages(ServiceImageCache* images) {
  return new CachedImageProvider(
      [images](const QString& url) {
        if (!images) return Future<CachedPicture>::ofError(std::make_exception_ptr(std::runtime_error("no image cache")));
        return images->picture(url);
      },
      [images](const QString& url) { return images && images->discard(url); });
}

CachedImageProvider* CachedImageProvider::forDishes(ServiceDishImages* dishes) {
  return new CachedImageProvider([dishes](const QString& url) {
    if (!dishes) return Future<CachedPicture>::ofError(std::make_exception_ptr(std::runtime_error("no dish image service")));
    return dishes->getImageFile(url).map([](const DishImageFile& file) { return file.picture; });
  });
}

QQuickImageResponse* CachedImageProvider::requestImageResponse(const QString& id, const QSize& requestedSize) {
  const bool circle = id.startsWith(circlePrefix);
  const QString encoded = circle ? id.mid(circlePrefix.size()) : id;
  auto job = std::make_shared<ImageJob>();
  job->url = QUrl::fromPercentEncoding(encoded.toLatin1());
  job->requested = requestedSize;
  job->shape = circle ? Shape::circle : Shape::asIs;
  job->fetch = fetch_;
  job->discard = discard_;
  job->refusalsSaid = refusalsSaid_;
  return new CachedImageResponse(std::move(job));
}

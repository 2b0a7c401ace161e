/*
 * Fetches dish pictures through ServiceImageCache and, in the two corner modes of the design,
 * samples a corner pixel for the card background. While the service lives, a request ends in
 * finish() or fail(), and finish() may start a colour task on the thread pool before it resolves
 * the promise. The task's result comes back through the Inbox as a queued call, which fills
 * colors_ and then posts the event, so the picture itself never waits for its colour.
 */
#include "app/services/images/ServiceDishImages.h"

#include "app/events/EventDishImageLoaded.h"
#include "branding/models/DesignValues.h"
#include "branding/services/DesignSwitch.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogText.h"
#include "support/utils/ErrorText.h"

#include <QElapsedTimer>
#include <QFileInfo>
#include <QMutex>
#include <QThreadPool>
#include <memory>

namespace {

const QString colorLeft = QStringLiteral("color_left");
const QString colorRight = QStringLiteral("color_right");

bool isPixelMode(const std::optional<QString>& mode) {
  return mode && (*mode == colorLeft || *mode == colorRight);
}

// hours:minutes:seconds.microseconds
QString elapsedText(qint64 ns) {
  // For example, 3725000123456 ns gives 3725000123 us and 3725 s, printed as 1:02:05.000123.
  const qint64 us = ns / 1000;
  const qint64 seconds = us / 1000000;
  return QStringLiteral("%1:%2:%3.%4")
      .arg(seconds / 3600)
      .arg((seconds / 60) % 60, 2, 10, QLatin1Char('0'))
      .arg(seconds % 60, 2, 10, QLatin1Char('0'))
      .arg(us % 1000000, 6, 10, QLatin1Char('0'));
}

// A code that cannot be parsed counts as no colour, so a bad design value does not throw out of
// getColor().
std::optional<QColor> readColorCode(const QString& code) {
  try {
    return DesignValues::asColor(JsonReader(Json(code.toStdString())));
  } catch (const std::exception&) {
    return std::nullopt;
  }
}

}  // namespace

// Where the service's callbacks go back to: its receiver while the service lives, nowhere once
// it is closed. A task on another thread posts under the lock, so it never posts to a receiver
// being destroyed; what it posted before goes with the receiver.
class ServiceDishImages::Inbox {
 public:
  explicit Inbox(QObject* receiver) : receiver_(receiver) {}

  template <class F>
  void post(F&& callback) {
    const QMutexLocker lock(&mutex_);
    // Queued even when the caller is on the receiver's own thread, so the callback runs later from
    // the event loop and never under this lock.
    if (receiver_) QMetaObject::invokeMethod(receiver_, std::forward<F>(callback), Qt::QueuedConnection);
  }
  // On the UI thread only, where the service is destroyed.
  bool isOpen() {
    const QMutexLocker lock(&mutex_);
    return receiver_ != nullptr;
  }
  // Waits for a post() in progress; once it returns, no task can reach the receiver any more.
  void close() {
    const QMutexLocker lock(&mutex_);
    receiver_ = nullptr;
  }

 private:
  QMutex mutex_;
  QObject* receiver_;
};

ServiceDishImages::ServiceDishImages() : inbox_(std::make_shared<Inbox>(&receiver_)) {}

ServiceDishImages::~ServiceDishImages() {
  // Must happen before the members are destroyed: colour tasks hold their own reference to the
  // Inbox, which would otherwise keep pointing at a dead receiver_.
  inbox_->close();
}

const QByteArray ServiceDishImages::acceptHeader = "image/png,image/bmp,image/jpg,image/tiff,image/gif,image/jpeg,image/webp";

std::optional<QString> ServiceDishImages::backgroundDish() {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return std::nullopt;
  return DesignSwitch::effectiveDesign().backgroundDish;
}

// Called at the start of getColor() and getImageFile(), so a design switch is noticed at the next
// request. The colours are dropped because a left-corner colour is wrong for the right-corner
// mode.
void ServiceDishImages::checkDesign() {
  const std::optional<QString> current = backgroundDish();
  if (current == backgroundDish_) return;
  backgroundDish_ = current;
  clearCache();
}

std::optional<QColor> ServiceDishImages::getColor(const QString& imageUrl) {
  checkDesign();
  if (!backgroundDish_ || backgroundDish_->isEmpty() || *backgroundDish_ == u"default") return std::nullopt;
  if (isPixelMode(backgroundDish_)) {
    // In a corner mode the colour is known only after getImageFile() has fetched the picture and
    // its colour task has reported; until then the answer is nothing.
    if (imageUrl.isEmpty()) return std::nullopt;
    const auto it = colors_.constFind(imageUrl);
    return it == colors_.constEnd() ? std::nullopt : std::optional<QColor>(*it);
  }
  // Any other value is itself a colour code, the same for every picture.
  return readColorCode(*backgroundDish_);
}

std::optional<QString> ServiceDishImages::getFileFromCache(const QString& key) const {
  if (!Registry::instance().isRegistered<ServiceImageCache>()) return std::nullopt;
  return di<ServiceImageCache>().cachedFile(key);
}

Future<CachedPicture> ServiceDishImages::downloadFile(const QString& url, const ServiceImageCache::Headers& headers) {
  return di<ServiceImageCache>().picture(url, headers);
}

Future<DishImageFile> ServiceDishImages::getImageFile(const QString& url) {
  checkDesign();
  // finish() and fail() take this back, after finish() has logged the count, so a lone request is
  // logged as a queue of 1.
  ++inFlight_;
  auto timer = std::make_shared<QElapsedTimer>();
  timer->start();
  Promise<DishImageFile> promise;
  try {
    if (const auto cached = getFileFromCache(url)) {
      finish(url, DishImageFile{CachedPicture{*cached, {}}, true}, timer->nsecsElapsed(), promise);
    } else {
      // The download can end after the service is gone: the caller still gets its picture,
      // without a colour.
      const std::weak_ptr<Inbox> inbox = inbox_;
      // A live Inbox is not enough: a running colour task can keep it alive after the service is
      // gone, so it must also still be open.
      const auto serviceLives = [inbox] {
        const auto open = inbox.lock();
        return open && open->isOpen();
      };
      downloadFile(url, {{QByteArrayLiteral("Accept"), acceptHeader}})
          .then(
              [this, serviceLives, url, timer, promise](const CachedPicture& picture) mutable {
                const DishImageFile file{picture, false};
                // Has to come before any use of a member, since `this` may already be destroyed
                // here.
                if (!serviceLives()) return promise.resolve(file);
                finish(url, file, timer->nsecsElapsed(), promise);
              },
              [this, serviceLives, url, promise](std::exception_ptr error) mutable {
                if (!serviceLives()) return promise.reject(error);
                fail(url, error, promise);
              });
    }
  } catch (...) {
    // Anything thrown while starting the request reaches the caller as a rejected future, like a
    // failed download.
    fail(url, std::current_exception(), promise);
  }
  return promise.future();
}

void ServiceDishImages::finish(const QString& url, const DishImageFile& file, qint64 elapsedNs, Promise<DishImageFile> promise) {
  const bool exists = file.picture.inMemory() || QFileInfo(file.picture.path).isFile();
  // The mode is the one in force now, not the one at the start of the request, and a colour
  // already known is not decoded again.
  if (exists && isPixelMode(backgroundDish_) && !colors_.contains(url)) extract(url, file.picture, *backgroundDish_);
  logI(QStringLiteral("Конец загрузки изображения. Время[%1] Кеш[%2] Очередь[%3] url[%4]")
           .arg(elapsedText(elapsedNs), file.fromCache ? QStringLiteral("true") : QStringLiteral("false"))
           .arg(inFlight_)
           .arg(LogText::forEntry(url, 300)));
  // Lowered before the promise is resolved, so the code it wakes sees a count without this
  // request.
  --inFlight_;
  promise.resolve(file);
}

void ServiceDishImages::fail(const QString& url, std::exception_ptr error, Promise<DishImageFile> promise) {
  logE(QStringLiteral("Ошибка при загрузке изображения: ") + LogText::forEntry(url, 300), LogText::forEntry(ErrorText::of(error), 500));
  --inFlight_;
  promise.reject(error);
}

void ServiceDishImages::extract(const QString& url, const CachedPicture& picture, const QString& mode) {
  // Decoding a picture can take long; the screen must not wait for it.
  QThreadPool::globalInstance()->start([this, inbox = inbox_, url, picture, mode] {
    QString error;
    const std::optional<QColor> color = extractColor(picture, mode == colorLeft, &error);
    // Runs on the UI thread, and only while the service (and so `this`) lives.
    inbox->post([this, url, mode, color, error] {
      if (!color) {
        // The picture is still shown, on the card's preset colour.
        logE(QStringLiteral("Цвет изображения не определён: ") + LogText::forEntry(url, 300), LogText::forEntry(error, 300));
        // Nothing is stored, so the next getImageFile() for this URL tries the colour again.
        return;
      }
      // A design switched meanwhile makes this colour stale.
      if (backgroundDish_ != mode || colors_.contains(url)) return;
      // Stored before the event goes out, so that a listener calling getColor() finds it.
      colors_.insert(url, *color);
      if (Registry::instance().isRegistered<ToolsEventBus>()) di<ToolsEventBus>().post(EventDishImageLoaded(url));
    });
  });
}

std::optional<QColor> ServiceDishImages::extractColor(const CachedPicture& picture, bool left, QString* error) {
  const auto reader = picture.reader();
  // A scaled-down decode gives the corner averaged with its neighbours: close enough for a
  // background that continues it.
  const QSize size = reader->size();
  // A 4096x3000 picture has 12288000 pixels, above the limit of 4194304, and is decoded at
  // 1024x750. The product is taken in 64 bits so that huge sizes do not overflow, and expandedTo()
  // keeps a very thin picture from shrinking to zero pixels on one side.
  const bool large = size.isValid() && qint64(size.width()) * size.height() > maxColorPixels;
  QImage image = reader->read(large ? size.scaled(1024, 1024, Qt::KeepAspectRatio).expandedTo(QSize(1, 1)) : QSize());
  if (image.isNull()) {
    if (error) *error = reader->errorString();
    return std::nullopt;
  }
  image = image.convertToFormat(QImage::Format_RGBA8888);
  if (image.isNull()) {
    if (error) *error = QStringLiteral("cannot read the picture's pixels");
    return std::nullopt;
  }
  // Uses the size after decoding, not the picture's own: at 1024x750 the right corner is pixel
  // (1023, 749).
  const int x = left ? 0 : image.width() - 1;
  return image.pixelColor(x, image.height() - 1);
}

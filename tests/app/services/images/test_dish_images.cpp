// The dish image service: card colours by "background_dish", colours taken from cached and
// downloaded pictures, the Accept header, pictures of any pixel format.
#include "tests/branding/BrandingFixture.h"
#include "tests/branding/LocalHttpsServer.h"
#include "tests/common/TestSupport.h"

#include "app/events/EventDishImageLoaded.h"
#include "app/services/images/ServiceDishImages.h"
#include "app/services/images/ServiceImageCache.h"

#include <QBuffer>
#include <QImageReader>
#include <QSemaphore>
#include <QtTest>

namespace {

// The two corner colours differ in all three channels, and neither matches the grey fill, so
// sampling the wrong corner or any other pixel cannot pass for the right answer.
const QColor left(0xC0, 0x10, 0x20);
const QColor right(0x10, 0x20, 0xC0);

// A picture whose bottom-left pixel is `left` and bottom-right pixel is `right`.
QImage picture(QImage::Format format = QImage::Format_RGB32) {
  // Painting is done in RGB32 and converted last, because single pixels of palette images cannot
  // be set by colour. Rows count downwards, so y = 29 is the bottom row of a 30-pixel-high
  // picture.
  QImage image(40, 30, QImage::Format_RGB32);
  image.fill(QColor(0x80, 0x80, 0x80));
  image.setPixelColor(0, 29, left);
  image.setPixelColor(39, 29, right);
  return format == QImage::Format_RGB32 ? image : image.convertToFormat(format);
}

// PNG is lossless, so the corner pixels survive encoding exactly; a lossy format would blur them
// into the grey.
QByteArray png(const QImage& image) {
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

// Turns a missing colour into a comparable word and keeps alpha in the text, so opaque white reads
// "#ffffffff" and cannot be confused with "none".
QString colorName(const std::optional<QColor>& color) {
  return color ? color->name(QColor::HexArgb) : QStringLiteral("none");
}

}  // namespace

// Qt Test runs init before and cleanup after every test function and every data row, all on one
// object. Tests pick a colour mode with setBackgroundDish, run a picture through fetch, then
// compare getColor with the urls gathered in loaded_.
class TestDishImages : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;
  std::shared_ptr<Config> config_;
  // Urls in order of announcement, duplicates kept, so a comparison checks how many events came as
  // well as which.
  QStringList loaded_;
  ScopedSubscription subscription_;

  // No value leaves the key out, while an empty string writes the key with an empty value; the two
  // are separate cases in modes. The value is pasted in without JSON escaping, so it must not hold
  // quotes or backslashes.
  void setBackgroundDish(const std::optional<QString>& value) {
    QString config = QString::fromUtf8(R"({"preset": "basic")");
    if (value) config += QString::fromUtf8(R"(, "background_dish": "%1")").arg(*value);
    config += u'}';
    di<ServiceZelborBuildConfig>().setBuildConfig(
        BuildConfig::fromText(QString::fromUtf8(R"({"general_config": {"config": %1}})").arg(config).toUtf8()));
  }

  QString writePicture(const QString& name, const QByteArray& bytes) {
    return writeFile(home_->path(), name, bytes);
  }

  // Fetches and waits for the fetch and for any colour it takes.
  DishImageFile fetch(const QString& url) {
    auto future = di<ServiceDishImages>().getImageFile(url);
    // qWaitFor keeps the event loop running while it waits. A helper that returns a value cannot
    // use QVERIFY, which returns nothing, so a failure here aborts the whole run; tests that
    // expect an error must not call fetch.
    if (!QTest::qWaitFor([&] { return future.isDone(); }, 20000)) qFatal("fetch did not end");
    if (future.hasError()) qFatal("fetch failed");
    // The order matters: the pool finishes the colour task first, then the event loop delivers
    // what it posted. The other way round, a result posted late would still be undelivered when
    // the test checks it.
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents();
    return *future.value();
  }

 private slots:
  void init() {
    home_ = std::make_unique<TestHome>();
    config_ = registerBranding();
    auto& registry = Registry::instance();
    const QString folder = home_->path() + QStringLiteral("/images");
    // The folder is captured by value because the factory may run after init has returned.
    registry.registerLazySingleton<ServiceImageCache>([folder] { return std::make_shared<ServiceImageCache>(folder, 1 << 20, 5000); });
    registry.registerLazySingleton<ServiceDishImages>([] { return std::make_shared<ServiceDishImages>(); });
    // The same object serves every row, so urls from the previous one would otherwise remain.
    loaded_.clear();
    subscription_ = di<ToolsEventBus>().subscribe<EventDishImageLoaded>([this](const EventDishImageLoaded& e) { loaded_ << e.url; });
  }
  void cleanup() {
    // Pool tasks must end before the subscription and the home directory go away.
    QThreadPool::globalInstance()->waitForDone();
    subscription_.reset();
    home_.reset();
  }

  void modes_data() {
    QTest::addColumn<QString>("mode");  // "<absent>" leaves the setting out
    QTest::addColumn<QString>("color");
    QTest::addColumn<bool>("announced");
    QTest::newRow("absent") << "<absent>" << "none" << false;
    QTest::newRow("empty") << "" << "none" << false;
    QTest::newRow("default") << "default" << "none" << false;
    // Only the two pixel modes expect an event, since only they read the picture.
    QTest::newRow("bottom-left pixel") << "color_left" << left.name(QColor::HexArgb) << true;
    QTest::newRow("bottom-right pixel") << "color_right" << right.name(QColor::HexArgb) << true;
    QTest::newRow("a colour code") << "#FFFFFF" << "#ffffffff" << false;
    QTest::newRow("a colour code without #") << "1A2B3C" << "#ff1a2b3c" << false;
    // With eight digits alpha comes first: 80 is the alpha, 1A2B3C the colour.
    QTest::newRow("with alpha") << "#801A2B3C" << "#801a2b3c" << false;
    QTest::newRow("not a colour") << "sunset" << "none" << false;
  }
  void modes() {
    QFETCH(QString, mode);
    QFETCH(QString, color);
    QFETCH(bool, announced);
    setBackgroundDish(mode == u"<absent>" ? std::nullopt : std::optional<QString>(mode));
    const QString file = writePicture(QStringLiteral("dish.png"), png(picture()));
    fetch(file);
    auto& images = di<ServiceDishImages>();
    QCOMPARE(colorName(images.getColor(file)), color);
    QCOMPARE(loaded_, announced ? QStringList{file} : QStringList{});
    // A colour code is the same for every card, fetched or not; a pixel colour needs its picture.
    const bool code = !announced && color != u"none";
    // This url is never fetched. For "#FFFFFF" code is true and "#ffffffff" is expected; for
    // "color_left" code is false, so "none" is.
    QCOMPARE(colorName(images.getColor(QStringLiteral("https://img.test/other.png"))), code ? color : QStringLiteral("none"));
    QCOMPARE(images.inFlight(), 0);
  }

  void switchingSidesClearsColours() {
    setBackgroundDish(QStringLiteral("color_left"));
    const QString file = writePicture(QStringLiteral("dish.png"), png(picture()));
    fetch(file);
    auto& images = di<ServiceDishImages>();
    QCOMPARE(images.getColor(file), std::optional<QColor>(left));

    setBackgroundDish(QStringLiteral("color_right"));
    // The left colour must not be returned under the new mode, even though the file is the same.
    // Only another fetch supplies the right one, and it is announced again.
    QCOMPARE(images.getColor(file), std::nullopt);
    fetch(file);
    QCOMPARE(images.getColor(file), std::optional<QColor>(right));
    QCOMPARE(loaded_, (QStringList{file, file}));
  }

  void cachedPictureStillGivesItsColour() {
    setBackgroundDish(QStringLiteral("color_left"));
    // Nothing listens there: the picture can only come from the cache.
    const QString url = QStringLiteral("https://127.0.0.1:9/dish.png");
    auto& cache = di<ServiceImageCache>();
    // QFile does not create missing folders, so the cache folder must exist once the cache has
    // been obtained.
    QFile cached(cache.cachedPath(url));
    QVERIFY(cached.open(QIODevice::WriteOnly));
    cached.write(png(picture()));
    // Closing flushes the buffered bytes; the service could otherwise read a truncated picture.
    cached.close();

    const DishImageFile file = fetch(url);
    QVERIFY(file.fromCache);
    QCOMPARE(file.picture.path, cache.cachedPath(url));
    QCOMPARE(di<ServiceDishImages>().getColor(url), std::optional<QColor>(left));
    QCOMPARE(loaded_, QStringList{url});
    QVERIFY(home_->log->contains(QStringLiteral("Кеш[true] Очередь[1] url[https://127.0.0.1:9/dish.png]")));
  }

  void downloadAsksForPictures() {
    LocalHttpsServer server;
    if (!server.start()) QSKIP(qPrintable(server.error()));
    // Set before the first request, so that the local server's certificate can be verified.
    config_->caCertificatesFile = server.caFile();
    setBackgroundDish(QStringLiteral("color_right"));
    server.setReply(QStringLiteral("/dish.png"), {200, "image/png", png(picture())});
    const QString url = server.url(QStringLiteral("/dish.png"));

    const DishImageFile file = fetch(url);
    QVERIFY(!file.fromCache);
    QCOMPARE(server.requests().size(), 1);
    // Compared byte for byte, so the order of the types counts too.
    QCOMPARE(server.requests().first().accept, QByteArray("image/png,image/bmp,image/jpg,image/tiff,image/gif,image/jpeg,image/webp"));
    QCOMPARE(di<ServiceDishImages>().getColor(url), std::optional<QColor>(right));
    QVERIFY(home_->log->contains(QStringLiteral("Кеш[false] Очередь[1] url[") + url + u']'));

    // Fetched again: from the cache, no second request, the colour already known.
    QVERIFY(fetch(url).fromCache);
    QCOMPARE(server.requests().size(), 1);
    // Still one entry after two fetches: a colour already known is not announced twice.
    QCOMPARE(loaded_, QStringList{url});
  }

  void failedDownloadReachesTheView() {
    LocalHttpsServer server;
    if (!server.start()) QSKIP(qPrintable(server.error()));
    config_->caCertificatesFile = server.caFile();
    setBackgroundDish(QStringLiteral("color_left"));
    const QString url = server.url(QStringLiteral("/missing.png"));
    // The future is used directly because fetch would abort the run on the error expected here.
    auto future = di<ServiceDishImages>().getImageFile(url);
    QTRY_VERIFY_WITH_TIMEOUT(future.isDone(), 20000);
    QVERIFY(future.hasError());
    QVERIFY(home_->log->contains(QStringLiteral("Ошибка при загрузке изображения: ") + url));
    QCOMPARE(di<ServiceDishImages>().inFlight(), 0);
    QCOMPARE(di<ServiceDishImages>().getColor(url), std::nullopt);
  }

  void everyPixelFormatGivesAColour_data() {
    QTest::addColumn<int>("format");
    QTest::addColumn<QColor>("expected");
    // The expected grey comes from Qt's own conversion, so no luminance weights are repeated here.
    const QColor grey = picture(QImage::Format_Grayscale8).pixelColor(0, 29);
    QTest::newRow("16-bit RGBA") << int(QImage::Format_RGBA64) << left;
    QTest::newRow("8-bit with alpha") << int(QImage::Format_ARGB32) << left;
    QTest::newRow("palette") << int(QImage::Format_Indexed8) << left;
    QTest::newRow("16-bit grey") << int(QImage::Format_Grayscale16) << grey;
    QTest::newRow("8-bit grey") << int(QImage::Format_Grayscale8) << grey;
  }
  void everyPixelFormatGivesAColour() {
    QFETCH(int, format);
    QFETCH(QColor, expected);
    setBackgroundDish(QStringLiteral("color_left"));
    const QString file = writePicture(QStringLiteral("dish.png"), png(picture(QImage::Format(format))));
    // The file holds the format itself, not an 8-bit copy of it.
    if (format == QImage::Format_RGBA64 || format == QImage::Format_Grayscale16) {
      // Guards the test itself: had the writer reduced the picture to 8 bits, the 16-bit rows
      // would pass without covering their format.
      const QImage back = QImageReader(file).read();
      QVERIFY2(back.depth() == 64 || back.format() == QImage::Format_Grayscale16, qPrintable(QString::number(back.format())));
    }
    fetch(file);
    const auto color = di<ServiceDishImages>().getColor(file);
    QVERIFY(color);
    // Conversion between depths may round, so each channel may be off by one: red 192 accepts 191
    // to 193. Alpha is not compared.
    QVERIFY2(qAbs(color->red() - expected.red()) <= 1 && qAbs(color->green() - expected.green()) <= 1 &&
                 qAbs(color->blue() - expected.blue()) <= 1,
             qPrintable(color->name()));
  }

  // The service can go first (at exit, after a render, at a registry reset) while its colour is
  // still being taken or its picture downloaded: nothing reaches it afterwards, the caller still
  // gets its picture.
  void serviceGoneWhileItsTaskRuns_data() {
    QTest::addColumn<bool>("download");
    QTest::newRow("taking the colour") << false;
    QTest::newRow("downloading the picture") << true;
  }
  void serviceGoneWhileItsTaskRuns() {
    QFETCH(bool, download);
    LocalHttpsServer server;
    if (download && !server.start()) QSKIP(qPrintable(server.error()));
    config_->caCertificatesFile = server.caFile();
    setBackgroundDish(QStringLiteral("color_left"));
    QString url = writePicture(QStringLiteral("dish.png"), png(picture()));
    if (download) {
      server.setReply(QStringLiteral("/dish.png"), {200, "image/png", png(picture())});
      url = server.url(QStringLiteral("/dish.png"));
    }
    // The pool's one thread is held, so the colour task waits behind it.
    QThreadPool& pool = *QThreadPool::globalInstance();
    // The global pool is shared by the whole process, so its thread count is saved here and put
    // back below.
    const int threads = pool.maxThreadCount();
    pool.setMaxThreadCount(1);
    QSemaphore hold;
    // The semaphore starts at zero, so this task blocks the only thread until release is called.
    pool.start([&hold] { hold.acquire(); });

    // Built directly and not through the registry, so the test is the sole owner and reset really
    // destroys it.
    auto service = std::make_unique<ServiceDishImages>();
    auto future = service->getImageFile(url);
    service.reset();
    // Released only after the service is gone, which guarantees that a queued colour task starts
    // without it.
    hold.release();
    QVERIFY(QTest::qWaitFor([&] { return future.isDone(); }, 20000));
    pool.waitForDone();
    // Gives any late delivery its chance to run, so the empty loaded_ below means something.
    QCoreApplication::processEvents();
    pool.setMaxThreadCount(threads);
    QVERIFY(!future.hasError());
    QVERIFY(QFileInfo(future.value()->picture.path).isFile() || future.value()->picture.inMemory());
    QVERIFY(loaded_.isEmpty());
  }

  void notAPictureIsStillHandedToTheView() {
    setBackgroundDish(QStringLiteral("color_left"));
    // Only the name says PNG. The fetch must still succeed with the same path; just the colour and
    // its event are absent, and the log notes it.
    const QString file = writePicture(QStringLiteral("dish.png"), QByteArray("<html>not a picture</html>"));
    const DishImageFile fetched = fetch(file);
    QCOMPARE(fetched.picture.path, file);
    QCOMPARE(di<ServiceDishImages>().getColor(file), std::nullopt);
    QVERIFY(loaded_.isEmpty());
    QVERIFY(home_->log->contains(QStringLiteral("Цвет изображения не определён: ") + file));
  }
};

// Runs without a GUI application, so no display is needed; QImage and QColor work without one.
QTEST_GUILESS_MAIN(TestDishImages)
#include "test_dish_images.moc"

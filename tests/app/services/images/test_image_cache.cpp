// The picture cache as the screen sees it: a cached copy that is no picture (a write cut
// short, a reply that was not a picture) heals by one more download, the size bound removes
// the least recently used files, and a folder that cannot be written still lets every
// downloaded picture show, said once a run.
#include "tests/branding/BrandingFixture.h"
#include "tests/branding/LocalHttpsServer.h"
#include "tests/common/TestSupport.h"

#include "app/services/images/ServiceImageCache.h"
#include "support/libs/sentry/SentryClient.h"
#include "views/common/CachedImageProvider.h"

#include <QBuffer>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray png(QSize size = {40, 30}) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(0x33, 0x99, 0xcc));
  QByteArray bytes;
  QBuffer buffer(&bytes);
  buffer.open(QIODevice::WriteOnly);
  image.save(&buffer, "PNG");
  return bytes;
}

QByteArray contents(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

void setModified(const QString& path, const QDateTime& time) {
  QFile file(path);
  QVERIFY(file.open(QIODevice::ReadWrite));
  QVERIFY(file.setFileTime(time, QFileDevice::FileModificationTime));
}

// The exception texts of the reports made so far (the error client waits for a start that
// no test makes).
QStringList reportedErrors() {
  QStringList errors;
  for (const Json& event : di<SentryClient>().waitingForStart())
    errors << QString::fromStdString(event["exception"]["values"][0]["value"].get<std::string>());
  return errors;
}

struct Shown {
  QImage image;
  QString error;
};

}  // namespace

class TestImageCache : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;
  std::unique_ptr<LocalHttpsServer> server_;

  void useCache(const QString& folder, qint64 maxBytes = ServiceImageCache::defaultMaxBytes) {
    Registry::instance().registerLazySingleton<ServiceImageCache>(
        [folder, maxBytes] { return std::make_shared<ServiceImageCache>(folder, maxBytes, 5000); });
  }

  QString cacheFolder() const { return home_->path() + QStringLiteral("/images"); }

  // The picture as an image of the screen gets it.
  static Shown show(const QString& url) {
    std::unique_ptr<CachedImageProvider> provider(CachedImageProvider::forImages(registered<ServiceImageCache>()));
    std::unique_ptr<QQuickImageResponse> response(
        provider->requestImageResponse(QString::fromLatin1(QUrl::toPercentEncoding(url)), QSize(20, 15)));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    if (!finished.wait(20000)) return {QImage(), QStringLiteral("no answer")};
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    return {texture ? texture->image() : QImage(), response->errorString()};
  }

 private slots:
  void init() {
    home_ = std::make_unique<TestHome>();
    const auto config = registerBranding();
    server_ = std::make_unique<LocalHttpsServer>();
    if (!server_->start()) QSKIP(qPrintable(server_->error()));
    config->caCertificatesFile = server_->caFile();
  }
  void cleanup() {
    QThreadPool::globalInstance()->waitForDone();
    server_.reset();
    home_.reset();
  }

  void aBrokenCopyIsDownloadedOnceMore_data() {
    QTest::addColumn<QByteArray>("kept");
    QTest::newRow("empty (a write cut short)") << QByteArray();
    QTest::newRow("the first half of the picture") << png().left(png().size() / 2);
    QTest::newRow("not a picture") << QByteArray("<html>try again later</html>");
  }
  void aBrokenCopyIsDownloadedOnceMore() {
    QFETCH(QByteArray, kept);
    useCache(cacheFolder());
    server_->setReply(QStringLiteral("/dish.png"), {200, "image/png", png()});
    const QString url = server_->url(QStringLiteral("/dish.png"));
    const QString cached = di<ServiceImageCache>().cachedPath(url);
    writeFile(cacheFolder(), QFileInfo(cached).fileName(), kept);

    const Shown shown = show(url);
    QCOMPARE(shown.error, QString());
    QCOMPARE(shown.image.size(), QSize(20, 15));
    QCOMPARE(server_->count(QStringLiteral("/dish.png")), 1);
    QCOMPARE(contents(cached), png());
    // Healed for good: shown from the cache from now on.
    QCOMPARE(show(url).error, QString());
    QCOMPARE(server_->count(QStringLiteral("/dish.png")), 1);
  }

  // A source that keeps serving something else is not asked again each time the picture
  // is wanted (the slideshow wants it every few seconds).
  void aSourceServingNoPictureIsAskedOnceMoreOnly() {
    useCache(cacheFolder());
    server_->setReply(QStringLiteral("/dish.png"), {200, "text/html", "<html>maintenance</html>"});
    const QString url = server_->url(QStringLiteral("/dish.png"));
    for (int shown = 0; shown < 3; ++shown) QVERIFY(show(url).error.startsWith(QStringLiteral("not a picture")));
    QCOMPARE(server_->count(QStringLiteral("/dish.png")), 2);
  }

  void trimRemovesTheLeastRecentlyUsed() {
    useCache(cacheFolder(), 2500);
    auto& cache = di<ServiceImageCache>();
    const QDateTime now = QDateTime::currentDateTimeUtc();
    QStringList files;
    // Downloaded three, two and one hours ago; the oldest is the one shown just now.
    for (int hoursAgo = 3; hoursAgo >= 1; --hoursAgo) {
      const QString url = QStringLiteral("https://127.0.0.1:9/%1.png").arg(hoursAgo);
      files << writeFile(cacheFolder(), QFileInfo(cache.cachedPath(url)).fileName(), QByteArray(1000, 'x'));
      setModified(files.last(), now.addSecs(-3600 * hoursAgo));
    }
    auto used = cache.picture(QStringLiteral("https://127.0.0.1:9/3.png"));
    QVERIFY(used.isDone() && !used.hasError());

    cache.trim();
    QVERIFY2(QFileInfo::exists(files[0]), "the file used just now");
    QVERIFY2(!QFileInfo::exists(files[1]), "the least recently used file");
    QVERIFY2(QFileInfo::exists(files[2]), "the file downloaded an hour ago");
  }

  void anUnwritableFolderStillShowsPictures() {
    // A folder under a plain file cannot be made nor written, even by an administrator.
    const QString blocker = writeFile(home_->path(), QStringLiteral("not-a-folder"), "x");
    useCache(blocker + QStringLiteral("/images"));
    const QStringList paths{QStringLiteral("/a.png"), QStringLiteral("/b.png")};
    for (const QString& path : paths) server_->setReply(path, {200, "image/png", png()});

    for (int round = 0; round < 2; ++round) {
      for (const QString& path : paths) {
        const Shown shown = show(server_->url(path));
        QCOMPARE(shown.error, QString());
        QCOMPARE(shown.image.size(), QSize(20, 15));
      }
    }
    // The second round came from memory.
    for (const QString& path : paths) QCOMPARE(server_->count(path), 1);
    QCOMPARE(home_->log->count(QStringLiteral("Кеш картинок не записывается, картинки хранятся в памяти")), 1);
    const QStringList errors = reportedErrors();
    QCOMPARE(errors.size(), 1);
    QVERIFY2(errors.first().contains(QStringLiteral("Кеш картинок не записывается")), qPrintable(errors.first()));
  }
};

QTEST_MAIN(TestImageCache)
#include "test_image_cache.moc"

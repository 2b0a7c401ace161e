// The picture provider behind every image of the screen: a picture comes decoded at the
// size asked for, and a request the view drops at any stage (before its file is asked for,
// while the file is coming, while it is decoded) costs nothing and touches nothing after.
#include "views/common/CachedImageProvider.h"

#include <QImage>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <vector>

namespace {

QString writePicture(const QTemporaryDir& dir, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(0x33, 0x99, 0xcc));
  const QString path = dir.filePath(QStringLiteral("picture.png"));
  image.save(path);
  return path;
}

// Lets all queued and pooled work run to its end.
void drain() {
  for (int round = 0; round < 20; ++round) {
    QThreadPool::globalInstance()->waitForDone();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
  }
}

}  // namespace

class TestImageProvider : public QObject {
  Q_OBJECT
 private slots:
  void aPictureComesAtTheSizeAskedFor() {
    QTemporaryDir dir;
    const QString path = writePicture(dir, {800, 600});
    CachedImageProvider provider([path](const QString&) { return Future<QString>::ofValue(path); });
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(QStringLiteral("x"), QSize(200, 0)));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(response->errorString(), QString());
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    QCOMPARE(texture->image().size(), QSize(200, 150));
  }

  // Under a flood of changing contexts the views drop most requests: each is deleted at
  // once, while its file is awaited, or while its picture is decoded.
  void droppedRequestsAreLeftAlone() {
    QTemporaryDir dir;
    const QString path = writePicture(dir, {1920, 1080});
    std::vector<Promise<QString>> pending;
    CachedImageProvider provider([&pending, path](const QString& url) {
      if (url == u"later") {
        pending.emplace_back();
        return pending.back().future();
      }
      return Future<QString>::ofValue(path);
    });
    for (int round = 0; round < 50; ++round) {
      // Deleted before the file is asked for.
      delete provider.requestImageResponse(QStringLiteral("now"), QSize(1920, 1080));
      // Deleted while the file is awaited; the file comes afterwards.
      auto* waiting = provider.requestImageResponse(QStringLiteral("later"), QSize(1920, 1080));
      QCoreApplication::processEvents();
      delete waiting;
      // Cancelled and deleted while the picture is being decoded.
      auto* decoding = provider.requestImageResponse(QStringLiteral("now"), QSize(1920, 1080));
      QCoreApplication::processEvents();
      decoding->cancel();
      delete decoding;
    }
    for (Promise<QString>& promise : pending) promise.resolve(path);
    drain();

    // The provider still serves.
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(QStringLiteral("now"), QSize(64, 0)));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(response->errorString(), QString());
  }
};

QTEST_MAIN(TestImageProvider)
#include "test_image_provider.moc"

// The picture provider behind every image of the screen: a picture comes decoded at the
// size asked for, a picture too large to decode at all is refused without a wait or a
// memory peak, and a request the view drops at any stage (before its file is asked for,
// while the file is coming, while it is decoded) costs nothing and touches nothing after.
#include "views/common/CachedImageProvider.h"

#include "app/services/images/ServiceDishImages.h"

#include <QElapsedTimer>
#include <QImage>
#include <QQuickTextureFactory>
#include <QSignalSpy>
#include <QTemporaryDir>
#include <QThreadPool>
#include <QtTest>

#include <memory>
#include <vector>
#include <zlib.h>

namespace {

QString writePicture(const QTemporaryDir& dir, QSize size) {
  QImage image(size, QImage::Format_RGB32);
  image.fill(QColor(0x33, 0x99, 0xcc));
  const QString path = dir.filePath(QStringLiteral("picture.png"));
  image.save(path);
  return path;
}

void appendBigEndian(QByteArray& out, quint32 value) {
  for (int shift = 24; shift >= 0; shift -= 8) out.append(char((value >> shift) & 0xff));
}

QByteArray pngChunk(const QByteArray& type, const QByteArray& data) {
  QByteArray out;
  appendBigEndian(out, quint32(data.size()));
  const QByteArray typed = type + data;
  out += typed;
  appendBigEndian(out, quint32(crc32(0, reinterpret_cast<const Bytef*>(typed.constData()), uInt(typed.size()))));
  return out;
}

// Each row deflated alone and flushed, so that the next one starts afresh: every row's
// deflated bytes are the same, and a picture of a billion pixels is made at once.
QByteArray deflatedRow(const QByteArray& row) {
  z_stream stream{};
  deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, -15, 9, Z_DEFAULT_STRATEGY);
  QByteArray out(int(deflateBound(&stream, uLong(row.size()))) + 64, '\0');
  stream.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(row.constData()));
  stream.avail_in = uInt(row.size());
  stream.next_out = reinterpret_cast<Bytef*>(out.data());
  stream.avail_out = uInt(out.size());
  deflate(&stream, Z_FULL_FLUSH);
  out.resize(out.size() - int(stream.avail_out));
  deflateEnd(&stream);
  return out;
}

enum class PngColour { rgb = 2, grey = 0 };

// A black 8-bit PNG, the bomb of the field: 30000x30000 pixels are under 3 MB of file and
// seconds of decoding. With `rows` set, only that many rows of data follow the header.
QByteArray blackPng(QSize size, PngColour colour = PngColour::rgb, int rows = -1) {
  QByteArray header;
  appendBigEndian(header, quint32(size.width()));
  appendBigEndian(header, quint32(size.height()));
  header += char(8);  // bits a channel
  header += char(colour);
  header += QByteArray(3, '\0');  // deflate, no filter, not interlaced
  const int channels = colour == PngColour::rgb ? 3 : 1;
  const QByteArray row(1 + channels * size.width(), '\0');  // "no filter", then black pixels
  const QByteArray deflated = deflatedRow(row);
  const int dataRows = rows < 0 ? size.height() : rows;
  QByteArray data("\x78\x01", 2);
  data.reserve(deflated.size() * dataRows + 8);
  for (int y = 0; y < dataRows; ++y) data += deflated;
  data += QByteArray("\x03\x00", 2);  // an empty last block
  // Adler-32 of zero bytes: the low sum stays 1, the high one counts them.
  appendBigEndian(data, quint32((qint64(row.size()) * dataRows % 65521) << 16 | 1));
  return QByteArray("\x89PNG\r\n\x1a\n", 8) + pngChunk("IHDR", header) + pngChunk("IDAT", data) + pngChunk("IEND", {});
}

QByteArray svgOfSquares(QSize canvas, int squares) {
  QByteArray svg = "<svg xmlns=\"http://www.w3.org/2000/svg\" width=\"" + QByteArray::number(canvas.width()) + "\" height=\"" +
                   QByteArray::number(canvas.height()) + "\">\n";
  for (int i = 0; i < squares; ++i) {
    svg += "<rect x=\"" + QByteArray::number(i % canvas.width()) + "\" y=\"" + QByteArray::number(i / 7 % canvas.height()) +
           "\" width=\"40\" height=\"40\" fill=\"#3399cc\" stroke=\"#225577\" stroke-width=\"2\"/>\n";
  }
  return svg + "</svg>\n";
}

QString writeBytes(const QTemporaryDir& dir, const QString& name, const QByteArray& bytes) {
  const QString path = dir.filePath(name);
  QFile file(path);
  file.open(QIODevice::WriteOnly);
  file.write(bytes);
  return path;
}

// The peak resident memory of the process so far, where the system tells it.
qint64 peakResidentKb() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return -1;
  for (const QByteArray& line : status.readAll().split('\n')) {
    if (line.startsWith("VmHWM:")) return line.mid(6).trimmed().split(' ').first().toLongLong();
  }
  return -1;
}

struct Answer {
  QImage image;
  QString error;
  qint64 longestUiWaitMs = 0;
};

// Asks for the picture and runs the UI thread's events until it comes, noting the longest
// the UI thread was kept from them.
Answer request(CachedImageProvider& provider, const QString& id, QSize size) {
  std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(id, size));
  bool finished = false;
  QObject::connect(response.get(), &QQuickImageResponse::finished, [&finished] { finished = true; });
  Answer answer;
  QElapsedTimer total;
  total.start();
  while (!finished && total.elapsed() < 30000) {
    QElapsedTimer busy;
    busy.start();
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    answer.longestUiWaitMs = std::max(answer.longestUiWaitMs, busy.elapsed());
    QThread::msleep(5);
  }
  if (!finished) return {QImage(), QStringLiteral("no answer"), answer.longestUiWaitMs};
  std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
  answer.image = texture ? texture->image() : QImage();
  answer.error = response->errorString();
  return answer;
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
    CachedImageProvider provider([path](const QString&) { return Future<CachedPicture>::ofValue(CachedPicture{path, {}}); });
    std::unique_ptr<QQuickImageResponse> response(provider.requestImageResponse(QStringLiteral("x"), QSize(200, 0)));
    QSignalSpy finished(response.get(), &QQuickImageResponse::finished);
    QVERIFY(finished.wait(10000));
    QCOMPARE(response->errorString(), QString());
    std::unique_ptr<QQuickTextureFactory> texture(response->textureFactory());
    QCOMPARE(texture->image().size(), QSize(200, 150));
  }

  void tooLargeToDecodeIsRefused_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::newRow("one colour, 30000x30000") << "bomb.png" << blackPng({30000, 30000});
    QTest::newRow("a header claiming 100000x100000") << "claim.png" << blackPng({100000, 100000}, PngColour::rgb, 1);
    // Grey PNGs are decoded whole before they are scaled.
    QTest::newRow("grey, 6000x6000") << "grey.png" << blackPng({6000, 6000}, PngColour::grey);
    QTest::newRow("16 MB of squares on a 30000x30000 canvas") << "shapes.svg" << svgOfSquares({30000, 30000}, 200000);
  }
  // As a promotion, an avatar and a dish: refused from the header, neither the UI thread
  // kept waiting nor memory spent.
  void tooLargeToDecodeIsRefused() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QTemporaryDir dir;
    const QString path = writeBytes(dir, name, bytes);
    const CachedPicture picture{path, {}};
    CachedImageProvider provider([picture](const QString&) { return Future<CachedPicture>::ofValue(picture); });
    const qint64 peakBefore = peakResidentKb();

    for (const QString& id : {name, QStringLiteral("circle/") + name}) {
      const Answer answer = request(provider, id, QSize(300, 300));
      QVERIFY2(answer.error.contains(QStringLiteral("more than")), qPrintable(answer.error));
      QVERIFY(answer.image.isNull());
      QVERIFY2(answer.longestUiWaitMs < 1000, qPrintable(QString::number(answer.longestUiWaitMs)));
    }
    QString error;
    QCOMPARE(ServiceDishImages::extractColor(picture, true, &error), std::nullopt);
    QVERIFY2(error.contains(QStringLiteral("more than")), qPrintable(error));
    if (peakBefore > 0) QVERIFY2(peakResidentKb() - peakBefore < 64 * 1024, qPrintable(QString::number(peakResidentKb() - peakBefore)));
  }

  void largeButBoundedIsDecodedSmall_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QByteArray>("bytes");
    QTest::addColumn<QSize>("decoded");  // covering the 300x300 box asked for
    QTest::newRow("a 24-megapixel photo") << "photo.png" << blackPng({6000, 4000}) << QSize(450, 300);
    QTest::newRow("a few squares on a 30000x30000 canvas") << "canvas.svg" << svgOfSquares({30000, 30000}, 20) << QSize(300, 300);
  }
  void largeButBoundedIsDecodedSmall() {
    QFETCH(QString, name);
    QFETCH(QByteArray, bytes);
    QFETCH(QSize, decoded);
    QTemporaryDir dir;
    const CachedPicture picture{writeBytes(dir, name, bytes), {}};
    CachedImageProvider provider([picture](const QString&) { return Future<CachedPicture>::ofValue(picture); });
    const Answer answer = request(provider, name, QSize(300, 300));
    QCOMPARE(answer.error, QString());
    QCOMPARE(answer.image.size(), decoded);
    QVERIFY2(answer.longestUiWaitMs < 1000, qPrintable(QString::number(answer.longestUiWaitMs)));
  }

  // Under a flood of changing contexts the views drop most requests: each is deleted at
  // once, while its file is awaited, or while its picture is decoded.
  void droppedRequestsAreLeftAlone() {
    QTemporaryDir dir;
    const QString path = writePicture(dir, {1920, 1080});
    std::vector<Promise<CachedPicture>> pending;
    CachedImageProvider provider([&pending, path](const QString& url) {
      if (url == u"later") {
        pending.emplace_back();
        return pending.back().future();
      }
      return Future<CachedPicture>::ofValue(CachedPicture{path, {}});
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
    for (Promise<CachedPicture>& promise : pending) promise.resolve(CachedPicture{path, {}});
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

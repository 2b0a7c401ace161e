// The code view: the format table, the QR fall-back and codes that a reader decodes.
#include "tests/common/TestSupport.h"

#include "views/guest/BarcodeSymbol.h"
#include "views/guest/BarcodeView.h"

#include <QImage>
#include <QPainter>
#include <QProcess>
#include <QStandardPaths>
#include <QtTest>

namespace {

// Paints the symbol over the whole square. The black ground means that any light area in the
// result was painted by the symbol itself.
QImage rendered(const BarcodeSymbol& symbol, int side) {
  QImage image(side, side, QImage::Format_RGB32);
  image.fill(Qt::black);  // the darkest panel a code may sit on
  QPainter painter(&image);
  symbol.paint(painter, QRectF(0, 0, side, side));
  return image;
}

// The text a reader finds in the picture ("" when it finds none).
QString decoded(const QImage& image, const QString& folder) {
  // Every call writes the same file name, so a picture replaces the one before it. The folder is
  // the test's own home.
  const QString file = folder + "/code.png";
  // The marker equals none of the expected texts, so a picture that can't be saved shows up in the
  // failed comparison under its own name.
  if (!image.save(file)) return QStringLiteral("<not saved>");
  QProcess reader;
  // zbarimg has to be on the PATH. With --raw it prints the bare content without the name of the
  // code type in front, and --quiet leaves out its status messages.
  reader.start(QStringLiteral("zbarimg"), {QStringLiteral("--quiet"), QStringLiteral("--raw"), file});
  reader.waitForFinished(30000);
  // If the program can't be started, the output is empty and the comparison fails against the
  // expected text. trimmed() takes off the line break after the content.
  return QString::fromUtf8(reader.readAllStandardOutput()).trimmed();
}

}  // namespace

class TestBarcode : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;

 private slots:
  // QTest calls init() and cleanup() around every data row, so each row gets a home and a log of
  // its own. A "Barcode error" from one row can't satisfy the check of the next.
  void init() { home_ = std::make_unique<TestHome>(); }
  void cleanup() { home_.reset(); }

  // "drawn" is the format really used. A known format with unsuitable data falls back to QR and
  // logs an error; an unknown or empty format name draws QR without one.
  void formats_data() {
    QTest::addColumn<QString>("format");
    QTest::addColumn<QString>("data");
    QTest::addColumn<QString>("drawn");
    QTest::addColumn<bool>("barcodeError");
    QTest::addColumn<QString>("reads");  // what a reader finds; empty: not checked

    QTest::newRow("code128") << "code128" << "ORDER-42/a" << "code128" << false << "ORDER-42/a";
    QTest::newRow("ean13 with check digit") << "ean13" << "5901234123457" << "ean13" << false << "5901234123457";
    // Twelve digits get their check digit: the digits in odd places add up to 17, those in even
    // places to 22, and 17 + 3 * 22 = 83. Seven are missing to 90, so the reader sees a final 7.
    QTest::newRow("ean13 check digit added") << "ean13" << "590123412345" << "ean13" << false << "5901234123457";
    QTest::newRow("upca") << "upca" << "01234567890" << "upca" << false << "";
    QTest::newRow("upce") << "upce" << "0123456" << "upce" << false << "";
    // The same rule with the weights starting at 3: 27 + 6 + 9 + 8 + 15 + 0 + 21 = 86, so the
    // check digit is 4.
    QTest::newRow("ean8") << "ean8" << "9638507" << "ean8" << false << "96385074";
    QTest::newRow("ean5") << "ean5" << "54495" << "ean5" << false << "";
    QTest::newRow("ean2") << "ean2" << "05" << "ean2" << false << "";
    QTest::newRow("code39") << "code39" << "CODE-39" << "code39" << false << "CODE-39";
    QTest::newRow("name trimmed and in any case") << "  EAN13 " << "5901234123457" << "ean13" << false << "";
    QTest::newRow("qr") << "qr" << "https://club.test/join?x=1" << "qr" << false << "https://club.test/join?x=1";
    QTest::newRow("unknown name draws qr") << "pdf417" << "hello" << "qr" << false << "hello";
    QTest::newRow("empty name draws qr") << "" << "hello" << "qr" << false << "";
    // Thirteen characters, so the length alone would pass; the letters make it unsuitable. The QR
    // code still carries the text unchanged.
    QTest::newRow("ean13 with letters falls back to qr") << "ean13" << "59012341234AB" << "qr" << true << "59012341234AB";
    QTest::newRow("ean13 too short falls back") << "ean13" << "5901234" << "qr" << true << "";
    QTest::newRow("ean5 with six digits falls back") << "ean5" << "544950" << "qr" << true << "";
    // Code 39 has capitals, digits and a few signs, so neither the small letters nor the tilde can
    // be drawn.
    QTest::newRow("code39 lower case falls back") << "code39" << "abc~" << "qr" << true << "";
  }

  void formats() {
    QFETCH(QString, format);
    QFETCH(QString, data);
    QFETCH(QString, drawn);
    QFETCH(bool, barcodeError);
    QFETCH(QString, reads);

    const BarcodeSymbol symbol = BarcodeSymbol::encode(data, format);
    QVERIFY(!symbol.isNull());
    QCOMPARE(symbol.format(), drawn);
    QCOMPARE(home_->log->contains(QStringLiteral("Barcode error")), barcodeError);
    // Reading back proves that the bars are right and not just that a format was chosen. Rows with
    // an empty "reads" stop at the checks above.
    if (!reads.isEmpty()) QCOMPARE(decoded(rendered(symbol, 400), home_->path()), reads);
  }

  // A QR code on a black panel still reads: light square and a four-module quiet zone.
  void qrReadsExactlyOnDarkPanel() {
    // The Cyrillic part also checks the encoding: the text has to come back as UTF-8, which is how
    // decoded() reads it.
    const QString data = QStringLiteral("Клуб гостей: https://club.test/j?code=12345&ref=display");
    const BarcodeSymbol symbol = BarcodeSymbol::encode(data, QStringLiteral("qr"));
    const QImage image = rendered(symbol, 336);
    QCOMPARE(decoded(image, home_->path()), data);

    // The outer ring of four modules is light on every side.
    const QSizeF size = symbol.size();
    QCOMPARE(size.width(), size.height());
    // Bounding box of the dark bars, counted in modules. The minima start at the far edge and the
    // maxima at zero, so the first bar replaces all four. Bars from 4 to 33 in a symbol 37 wide
    // would leave 4 on both sides.
    double minX = size.width(), minY = size.height(), maxX = 0, maxY = 0;
    for (const QRectF& bar : symbol.bars()) {
      minX = std::min(minX, bar.left());
      minY = std::min(minY, bar.top());
      maxX = std::max(maxX, bar.right());
      maxY = std::max(maxY, bar.bottom());
    }
    QVERIFY(minX >= 4 && minY >= 4);
    QVERIFY(size.width() - maxX >= 4 && size.height() - maxY >= 4);
    // The image was filled with black, so a white pixel near the corner shows that the quiet zone
    // is painted too and not merely left free.
    QCOMPARE(image.pixelColor(1, 1), QColor(Qt::white));
  }

  void tooLongForQrLeavesNoCode() {
    // The largest QR code holds 2953 bytes, and small letters need one byte each, so 8000 of them
    // fit in no size. There is no further format to fall back to.
    const BarcodeSymbol symbol = BarcodeSymbol::encode(QString(8000, u'x'), QStringLiteral("qr"));
    QVERIFY(symbol.isNull());
    QVERIFY(home_->log->contains(QStringLiteral("Barcode error")));
    // A null symbol may be painted; it leaves the picture as it was, without even a light square.
    QImage image = rendered(symbol, 100);
    QCOMPARE(image.pixelColor(50, 50), QColor(Qt::black));  // nothing drawn
  }

  // New data while the view stays up draws the new code.
  void viewFollowsDataChanges() {
    BarcodeView view;
    // Connected before the first data is set, so both changes are counted.
    QSignalSpy changed(&view, &BarcodeView::codeChanged);
    view.setSize(QSizeF(300, 300));
    view.setCodeData(QStringLiteral("first"));
    QVERIFY(view.hasCode());
    view.setCodeData(QStringLiteral("second"));
    QCOMPARE(changed.count(), 2);

    QImage image(300, 300, QImage::Format_RGB32);
    image.fill(Qt::black);
    QPainter painter(&image);
    view.paint(&painter);
    // Ends the painting before the picture is saved and read.
    painter.end();
    QCOMPARE(decoded(image, home_->path()), QStringLiteral("second"));

    // Empty data means no code at all, not a code with empty content.
    view.setCodeData(QString());
    QVERIFY(!view.hasCode());
  }
};

QTEST_MAIN(TestBarcode)
#include "test_barcode.moc"

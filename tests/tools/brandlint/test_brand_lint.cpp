// The brand lint: its contrast measure on drawn pictures, and guest-display-cli lint-brand and
// gallery on crafted and built-in brands.
#include "tests/common/TestSupport.h"

#include "tools/brandlint/ContrastMeter.h"
#include "tools/brandlint/RenderLint.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QPainter>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// A line of text in the colour on a plain background, and the box around its glyphs.
QImage textOn(const QColor& text, const QColor& background, QRect* box) {
  QImage image(400, 120, QImage::Format_RGB32);
  image.fill(background);
  QPainter painter(&image);
  QFont font(QStringLiteral("DejaVu Sans"));
  font.setPixelSize(32);
  painter.setFont(font);
  painter.setPen(text);
  *box = QRect(20, 30, 360, 50);
  painter.drawText(*box, Qt::AlignLeft | Qt::AlignVCenter, QStringLiteral("Итого 2 450 ₽"));
  return image;
}

struct Lint {
  int exitCode = -1;
  QByteArray out;
  QByteArray err;
};

Lint run(const QStringList& arguments) {
  QProcess process;
  process.start(binaryPath(QStringLiteral("tools/cli/guest-display-cli")), arguments);
  if (!process.waitForStarted(10000) || !process.waitForFinished(280000)) qFatal("guest-display-cli did not finish");
  return {process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1, process.readAllStandardOutput(),
          process.readAllStandardError()};
}

QString writeBrand(const QTemporaryDir& dir, const QByteArray& json) {
  const QString path = dir.filePath(QStringLiteral("brand.json"));
  QFile file(path);
  if (!file.open(QIODevice::WriteOnly)) qFatal("cannot write the brand");
  file.write(json);
  return path;
}

// One render keeps the run short: the order in the brand's own look at the smaller size.
const QStringList kOneOrder{"--sizes", "1024x768", "--states", "order", "--presets", "basic", "--themes", "light"};

}  // namespace

class TestBrandLint : public QObject {
  Q_OBJECT

 private slots:
  void contrastOfDrawnText_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<double>("ratio");
    QTest::newRow("black on white") << QColor(Qt::black) << QColor(Qt::white) << 21.0;
    QTest::newRow("#777 on white") << QColor(0x77, 0x77, 0x77) << QColor(Qt::white) << 4.48;
    QTest::newRow("white on black") << QColor(Qt::white) << QColor(Qt::black) << 21.0;
    QTest::newRow("yellow on coral") << QColor(0xFF, 0xDC, 0x60) << QColor(0xFF, 0x60, 0x60) << 2.21;
    QTest::newRow("text on its own colour") << QColor(0x80, 0x40, 0x40) << QColor(0x80, 0x40, 0x40) << 1.0;
  }
  void contrastOfDrawnText() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(double, ratio);
    QRect box;
    const QImage image = textOn(text, background, &box);
    const auto reading = ContrastMeter::read(image, box, text);
    QCOMPARE(reading.background.rgb(), background.rgb());
    QVERIFY2(std::abs(reading.ratio - ratio) < 0.02, qPrintable(QString::number(reading.ratio)));
  }

  // What lies behind the glyphs counts as drawn: over a picture that is mostly dark the
  // background is the dark part, and a half-transparent text is measured as blended.
  void pictureAndOpacityCountAsDrawn() {
    QRect box;
    QImage image = textOn(Qt::white, Qt::white, &box);
    QPainter painter(&image);
    painter.fillRect(box.adjusted(0, 0, -box.width() / 4, 0), QColor(0x10, 0x10, 0x10));
    painter.setPen(Qt::white);
    painter.setFont(QFont(QStringLiteral("DejaVu Sans"), 24));
    painter.drawText(box, Qt::AlignCenter, QStringLiteral("Сумма"));
    painter.end();
    const auto overPicture = ContrastMeter::read(image, box, Qt::white);
    QCOMPARE(overPicture.background.rgb(), QColor(0x10, 0x10, 0x10).rgb());
    QVERIFY(overPicture.ratio > 15);

    QRect plain;
    const QImage faded = textOn(QColor(0x80, 0x80, 0x80), Qt::white, &plain);
    const auto halfSeen = ContrastMeter::read(faded, plain, Qt::black, 0.5);
    QVERIFY2(std::abs(halfSeen.ratio - 3.95) < 0.1, qPrintable(QString::number(halfSeen.ratio)));
  }

  void largeTextNeedsLess_data() {
    QTest::addColumn<int>("px");
    QTest::addColumn<bool>("bold");
    QTest::addColumn<double>("required");
    QTest::newRow("23 px") << 23 << false << 4.5;
    QTest::newRow("24 px") << 24 << false << 3.0;
    QTest::newRow("18 px bold") << 18 << true << 4.5;
    QTest::newRow("19 px bold") << 19 << true << 3.0;
  }
  void largeTextNeedsLess() {
    QFETCH(int, px);
    QFETCH(bool, bold);
    QFETCH(double, required);
    QCOMPARE(RenderLint::requiredRatio(px, bold), required);
  }

  // A summary colour at 3:1 on the panel passes the display's own rule for amounts, yet is too
  // faint for text under 24 px: the lint fails and names the widget. One the same as the panel
  // is replaced by the panel's text colour, so the summary is never drawn unreadable.
  void summaryContrastOfACraftedBrand_data() {
    QTest::addColumn<QByteArray>("summaryColour");
    QTest::addColumn<bool>("flagged");
    QTest::newRow("3:1 grey on white") << QByteArray("#949494") << true;
    QTest::newRow("white on white") << QByteArray("#FFFFFF") << false;
  }
  void summaryContrastOfACraftedBrand() {
    QFETCH(QByteArray, summaryColour);
    QFETCH(bool, flagged);
    QTemporaryDir dir;
    const QString brand = writeBrand(dir, "{\"general_config\": {\"config\": {\"preset\": \"basic\", \"color_theme\": \"light\", "
                                          "\"design_config_basic\": {\"plain_1\": \"#FFFFFF\", \"plain_2\": \"" +
                                              summaryColour + "\"}}}}");
    const Lint lint = run(QStringList{"lint-brand", "--json", "--build-config", brand} + kOneOrder);
    const QJsonArray rows = QJsonDocument::fromJson(lint.out).array();
    QVERIFY2(!rows.isEmpty() || !flagged, lint.err.constData());
    bool summaryFlagged = false;
    for (const QJsonValue& row : rows) {
      if (row["widget"].toString() != u"WidgetOrderSummary" || row["check"].toString() != u"contrast") continue;
      QVERIFY2(row["ratio"].toDouble() >= 3.0, qPrintable(QJsonDocument(row.toObject()).toJson()));
      summaryFlagged = summaryFlagged || row["verdict"].toString() == u"error";
    }
    QCOMPARE(summaryFlagged, flagged);
    if (flagged) QCOMPARE(lint.exitCode, 1);
  }

  // The built-in brand passes its own lint: every state, preset, theme and size of a full
  // run, with no error (a missing licensed font stays a warning). A warning says which bar
  // it missed.
  void builtInBrandPasses() {
    const Lint lint = run({"lint-brand", "--jobs", "3"});
    QVERIFY2(lint.exitCode == 0, lint.out.constData());
    // Renders finish in any order across the jobs; every one of them is drawn.
    const QRegularExpressionMatch total = QRegularExpression(QStringLiteral("render \\d+ of (\\d+)")).match(QString::fromUtf8(lint.err));
    QVERIFY2(total.hasMatch(), lint.err.right(400).constData());
    QVERIFY(lint.err.contains(QStringLiteral("render %1 of %1").arg(total.captured(1)).toUtf8()));
    QVERIFY(lint.out.contains("promotions "));
    QVERIFY2(QString::fromUtf8(lint.out).contains(QRegularExpression(QStringLiteral("warning: contrast, \\d+ px( bold)?, [\\d.]+:1, below AAA [\\d.]+:1"))),
             lint.out.left(2000).constData());
  }

  void brandsThatDoNotDecodeOrLackAFont_data() {
    QTest::addColumn<QByteArray>("brand");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("expected");
    QTest::newRow("not JSON") << QByteArray("{\"general_config\": ") << 2 << "decode error";
    QTest::newRow("missing font file")
        << QByteArray("{\"general_config\": {\"config\": {\"preset\": \"basic\", \"design_config_basic\": {"
                      "\"name\": {\"font_family\": \"fonts/NoSuchBrandFont.ttf\", \"size\": 40, \"weight\": 700}}}}}")
        << 0 << "font NoSuchBrandFont not found, drawn in ";
  }
  void brandsThatDoNotDecodeOrLackAFont() {
    QFETCH(QByteArray, brand);
    QFETCH(int, exitCode);
    QFETCH(QString, expected);
    QTemporaryDir dir;
    const Lint lint = run(QStringList{"lint-brand", "--build-config", writeBrand(dir, brand)} + kOneOrder);
    if (exitCode == 2) {
      QCOMPARE(lint.exitCode, 2);
      QVERIFY2(lint.err.contains(expected.toUtf8()), lint.err.constData());
      return;
    }
    QVERIFY2(QString::fromUtf8(lint.out).contains(QRegularExpression(QStringLiteral("warning: font, ") + QRegularExpression::escape(expected))),
             lint.out.constData());
  }

  void galleryPageReferencesItsPictures() {
    QTemporaryDir dir;
    const QString out = dir.filePath(QStringLiteral("gallery"));
    const Lint lint = run({"gallery", "--out", out, "--sizes", "640x480", "--states", "order,connect", "--presets", "classic", "--themes", "dark"});
    QVERIFY2(lint.exitCode == 0, lint.err.constData());
    QVERIFY(lint.err.contains("render 2 of 2"));
    QFile page(QDir(out).filePath(QStringLiteral("index.html")));
    QVERIFY(page.open(QIODevice::ReadOnly));
    const QString html = QString::fromUtf8(page.readAll());
    QVERIFY(!html.contains(QStringLiteral("<script")));
    const auto sources = QRegularExpression(QStringLiteral("src=\"([^\"]+)\"")).globalMatch(html);
    int pictures = 0;
    for (auto it = sources; it.hasNext(); ++pictures) {
      const QString source = it.next().captured(1);
      QVERIFY2(!source.contains(u':') && !source.startsWith(u'/'), qPrintable(source));
      QVERIFY2(QFile::exists(QDir(out).filePath(QUrl::fromPercentEncoding(source.toUtf8()))), qPrintable(source));
    }
    QCOMPARE(pictures, 2);
    // Each card lists its findings first and folds what passed.
    QVERIFY(html.contains(QStringLiteral(" passing</summary>")));
    const qsizetype firstFinding = html.indexOf(QStringLiteral("<tr class=\"warning\">"));
    QVERIFY(firstFinding < 0 || firstFinding < html.indexOf(QStringLiteral("<details>")));
    QVERIFY(!html.contains(QStringLiteral("<tr class=\"ok\">")));
  }
};

QTEST_MAIN(TestBrandLint)
#include "test_brand_lint.moc"

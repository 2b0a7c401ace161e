// guest-display-cli render: the home screen as a PNG and its visible elements as JSON.
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"

#include <QImage>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

namespace {

// The defaults describe a run that left nothing: no exit code, a null image and no items.
struct Render {
  int exitCode = -1;
  QByteArray err;
  QImage image;
  QJsonArray items;
};

// Runs the render command with its files in one temporary folder, which lives as long as this
// object. The file names are the same for each run, so a result has to be read before the next run
// starts, as run() does.
class Renderer {
 public:
  // An empty context means that no --context option is passed at all, which is how the tests reach
  // the state before the first context.
  Render run(QStringList arguments, const QByteArray& context = {}) {
    if (!context.isEmpty()) {
      // The file object ends with this block, which closes and flushes it before the process
      // starts reading.
      QFile file(dir_.filePath(QStringLiteral("context.json")));
      file.open(QIODevice::WriteOnly);
      file.write(context);
      arguments << "--context" << file.fileName();
    }
    const QString png = dir_.filePath(QStringLiteral("shot.png"));
    const QString items = dir_.filePath(QStringLiteral("items.json"));
    // Old output goes first; otherwise a run that wrote nothing would be judged by the picture and
    // items of the one before.
    QFile::remove(png);
    QFile::remove(items);
    QProcess process;
    process.start(binaryPath("tools/cli/guest-display-cli"), QStringList{"render"} + arguments + QStringList{"--out", png, "--items", items});
    if (!process.waitForStarted(10000) || !process.waitForFinished(60000)) qFatal("guest-display-cli render did not finish");
    Render result;
    result.exitCode = process.exitStatus() == QProcess::NormalExit ? process.exitCode() : -1;
    result.err = process.readAllStandardError();
    result.image = QImage(png);
    QFile file(items);
    // A missing file or one that is not a JSON array leaves items empty, so the tests see it as
    // widgets that were not drawn.
    if (file.open(QIODevice::ReadOnly)) result.items = QJsonDocument::fromJson(file.readAll()).array();
    return result;
  }

  // Returns the first widget of that name, or an empty object when there is none; the tests take
  // the empty object to mean that it is not on screen.
  static QJsonObject widget(const QJsonArray& items, const QString& name) {
    for (const auto& item : items) {
      const QJsonObject object = item.toObject();
      if (object["kind"] == "widget" && object["name"] == name) return object;
    }
    return {};
  }

 private:
  QTemporaryDir dir_;
};

// Points the greeting at a picture that exists in the source tree, so that the idle screen has
// something to show.
QByteArray idleContext() {
  const std::string picture = QUrl::fromLocalFile(sourcePath("assets/basic/image_promo.png")).toString().toStdString();
  return TestContext::load("idle").set("/greetingPromoImages", Json::array({picture})).bytes();
}
// The same idle context, but its single picture can't be loaded.
QByteArray missingPicture() {
  return TestContext::load("idle").set("/greetingPromoImages", Json::array({"file:///nonexistent/g1.png"})).bytes();
}
QByteArray paying() {
  return TestContext::load("paying").bytes();
}

}  // namespace

class TestRenderCli : public QObject {
  Q_OBJECT
  Renderer renderer_;

 private slots:
  void writesAPngOfTheSizeAndTheItems() {
    const Render render = renderer_.run({"--size", "1920x1080"}, paying());
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QCOMPARE(render.image.size(), QSize(1920, 1080));
    QVERIFY(!render.items.isEmpty());
    for (const auto& item : render.items) {
      const QJsonObject object = item.toObject();
      for (const char* key : {"kind", "name", "x", "y", "w", "h"}) QVERIFY2(object.contains(key), key);
      QVERIFY(object["w"].toInt() > 0 && object["h"].toInt() > 0);
    }
    // The columns split 540 : 484 of the width, the payment notice lies over both.
    const QJsonObject order = Renderer::widget(render.items, "WidgetOrder");
    // 1920 * 540 / 1024 is 1012.5, rounded to 1013, and the order gets the remaining 907. Rounding
    // both columns on their own would give 1013 + 908, one pixel too many.
    QCOMPARE(order["x"].toInt(), 1013);
    QCOMPARE(order["w"].toInt(), 907);
    QCOMPARE(Renderer::widget(render.items, "DialogPayment")["w"].toInt(), 1920);
  }

  void modesThroughTheItems_data() {
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<QString>("size");
    QTest::addColumn<bool>("idle");
    QTest::addColumn<bool>("payment");
    // The left edge of WidgetOrder, or -1 when it must not be listed.
    QTest::addColumn<int>("orderX");
    // Before the first context: the welcome screen, no empty order.
    QTest::newRow("no context") << QByteArray() << "1024x768" << false << false << -1;
    QTest::newRow("greeting pictures") << idleContext() << "1024x768" << true << false << -1;
    // With no picture left to show, the screen falls back to the order, at 540 of 1024.
    QTest::newRow("only greeting picture fails") << missingPicture() << "1024x768" << false << false << 540;
    // A square screen is split in half: the 540 : 484 split would put the order at 527, not 500.
    QTest::newRow("paying, square screen") << paying() << "1000x1000" << false << true << 500;
  }

  void modesThroughTheItems() {
    QFETCH(QByteArray, context);
    QFETCH(QString, size);
    QFETCH(bool, idle);
    QFETCH(bool, payment);
    QFETCH(int, orderX);
    const Render render = renderer_.run({"--size", size}, context);
    QVERIFY2(render.exitCode == 0, render.err.constData());
    QCOMPARE(!Renderer::widget(render.items, "WidgetIdle").isEmpty(), idle);
    QCOMPARE(!Renderer::widget(render.items, "DialogPayment").isEmpty(), payment);
    const QJsonObject order = Renderer::widget(render.items, "WidgetOrder");
    // The explicit -1 is needed because a missing "x" would read as 0, which looks like a real
    // position.
    QCOMPARE(order.isEmpty() ? -1 : order["x"].toInt(), orderX);
    // The welcome screen has no column of its own: it must appear exactly in the rows without a
    // context.
    QCOMPARE(!Renderer::widget(render.items, "WidgetWelcome").isEmpty(), context.isEmpty());
  }

  void serviceControlsShowTheTitleIcons() {
    // Collects the picture sources of the icons listed under WidgetOrder, in the order of the
    // items.
    auto icons = [](const QJsonArray& items) {
      QStringList found;
      for (const auto& item : items) {
        const QJsonObject object = item.toObject();
        if (object["kind"] == "icon" && object["name"] == "WidgetOrder") found << object["source"].toString();
      }
      return found;
    };
    const Render plain = renderer_.run({"--size", "1024x768"});
    QVERIFY2(plain.exitCode == 0, plain.err.constData());
    // Checked without the option first, so the icons found next can be put down to
    // --service-controls.
    QCOMPARE(icons(plain.items), QStringList());
    const Render controls = renderer_.run({"--size", "1024x768", "--service-controls"});
    QVERIFY2(controls.exitCode == 0, controls.err.constData());
    // The order counts as well: the bug icon comes before the settings icon.
    QCOMPARE(icons(controls.items), QStringList({"assets/icons/bug.32.svg", "assets/icons/settings.32.svg"}));
  }

  // Wrong options give 1. Options that are well formed but lead to a file that can't be read or
  // decoded give 2.
  void exitCodes_data() {
    QTest::addColumn<QStringList>("arguments");
    QTest::addColumn<QByteArray>("context");
    QTest::addColumn<int>("exitCode");
    QTest::addColumn<QString>("message");
    QTest::newRow("bad size") << QStringList{"--size", "big"} << QByteArray() << 1 << "bad value for --size";
    QTest::newRow("unknown option") << QStringList{"--colour", "red"} << QByteArray() << 1 << "unknown option";
    // The row has no arguments of its own; run() writes the context to a file and adds --context.
    // The number 5 stands where a list is expected, and the message has to name that field.
    QTest::newRow("context of the wrong type") << QStringList{} << QByteArray(R"({"order": {"id": "1", "orderItems": 5}})") << 2
                                               << "order.orderItems";
    QTest::newRow("missing brand file") << QStringList{"--build-config", "/nonexistent/brand.json"} << QByteArray() << 2
                                        << "cannot read";
  }

  void exitCodes() {
    QFETCH(QStringList, arguments);
    QFETCH(QByteArray, context);
    QFETCH(int, exitCode);
    QFETCH(QString, message);
    const Render render = renderer_.run(arguments, context);
    QCOMPARE(render.exitCode, exitCode);
    QVERIFY2(QString::fromUtf8(render.err).contains(message), render.err.constData());
  }
};

QTEST_GUILESS_MAIN(TestRenderCli)
#include "test_render_cli.moc"

/*
 * Checks colour, font and scale calculations directly on Design, then loads a QML probe view and
 * checks that its bindings follow each design change. Each case builds a TestHome and calls
 * registerBranding before it uses a service, so it starts from a fresh registry. The QML case
 * takes one view through three presets and ends with a pixel read from a window that is really
 * shown.
 */
#include "tests/common/QmlWarnings.h"
#include "tests/branding/BrandingFixture.h"
#include "tests/common/TestSupport.h"
#include "branding/design/Design.h"
#include "views/QmlModule.h"
#include "branding/events/EventDesignUpdate.h"
#include "support/tools/ToolsEventBus.h"

#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSignalSpy>
#include <QtTest>

namespace {

QByteArray probeView() {
  // The path goes through GD_SOURCE_DIR, so that variable has to be set for the QML case to get
  // its view.
  QFile file(sourcePath("tests/branding/DesignProbe.qml"));
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

}  // namespace

class TestDesignQml : public QObject {
  Q_OBJECT
 private slots:
  // A text keeps its colour unless it would be hard to tell from its background.
  void readableColours_data() {
    QTest::addColumn<QColor>("text");
    QTest::addColumn<QColor>("background");
    QTest::addColumn<QColor>("shown");
    const QColor contrasting(0xF0, 0xF0, 0xF0);
    QTest::newRow("own background colour") << QColor(Qt::black) << QColor(Qt::black) << contrasting;
    QTest::newRow("dark grey on black") << QColor(0x20, 0x20, 0x20) << QColor(Qt::black) << contrasting;
    QTest::newRow("near white on white") << QColor(0xF0, 0xF0, 0xF0) << QColor(Qt::white) << contrasting;
    QTest::newRow("black on white kept") << QColor(Qt::black) << QColor(Qt::white) << QColor(Qt::black);
    QTest::newRow("accent on black kept") << QColor(0xD1, 0xB1, 0x55) << QColor(Qt::black) << QColor(0xD1, 0xB1, 0x55);
    // A default-constructed QColor is invalid and counts as no colour at all, so the contrasting
    // one takes its place.
    QTest::newRow("no text colour") << QColor() << QColor(Qt::black) << contrasting;
  }
  void readableColours() {
    QFETCH(QColor, text);
    QFETCH(QColor, background);
    QFETCH(QColor, shown);
    TestHome home;
    registerBranding();
    QCOMPARE(Design(nullptr).readable(text, background, QColor(0xF0, 0xF0, 0xF0)), shown);
  }

  void fontAxes() {
    TestHome home;
    registerBranding();
    QFont style;
    style.setPixelSize(20);
    style.setWeight(QFont::DemiBold);
    style.setStretch(80);
    // An axis of 0 leaves the style's own value alone. Weight 500 turns DemiBold into Medium while
    // the stretch stays 80; below, width 65 replaces the stretch while the weight stays DemiBold.
    const QFont varied = Design(nullptr).withAxes(style, 500, 0);
    QCOMPARE(varied.weight(), QFont::Medium);
    QCOMPARE(varied.stretch(), 80);
    QCOMPARE(varied.pixelSize(), 20);
    QCOMPARE(Design(nullptr).withAxes(style, 0, 65).weight(), QFont::DemiBold);
    QCOMPARE(Design(nullptr).withAxes(style, 0, 65).stretch(), 65);
  }

  // Every style binding of the screen follows designChanged: a rescale to the scale it has
  // restyles nothing, a new scale restyles once.
  void rescaleRestylesOnlyOnChange() {
    TestHome home;
    registerBranding();
    Design design(nullptr);
    // Brings the scale to a known 1.0 before the spy exists, so a signal from this call is not
    // counted.
    design.setFontScale(1.0);
    const int before = design.styleSmall12().pixelSize();
    QSignalSpy restyled(&design, &Design::designChanged);
    design.setFontScale(1.0);
    QCOMPARE(restyled.count(), 0);
    design.setFontScale(2.0);
    QCOMPARE(restyled.count(), 1);
    QCOMPARE(design.styleSmall12().pixelSize(), 2 * before);
    design.setFontScale(1.0);
  }

  void viewsRestyleOnDesignUpdate() {
    TestHome home;
    registerBranding();
    // Set before the component is created, so the first evaluation of the bindings already sees
    // the basic preset.
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(R"({"general_config": {"config": {"preset": "basic"}}})"));

    QmlModule::registerTypes();
    QQmlEngine engine;
    // Connected before the component loads, so warnings raised while it loads fail the test too.
    failOnQmlWarnings(engine);
    engine.addImportPath(QmlModule::importPath());
    QQmlComponent component(&engine);
    component.setData(probeView(), QUrl());
    // Declared after the engine and therefore destroyed before it, because the object's bindings
    // run in that engine.
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("title").value<QColor>(), QColor(0xFF, 0x1E, 0x1E));
    QCOMPARE(root->property("preset").toString(), QStringLiteral("basic"));
    QCOMPARE(root->property("branch").toString(), QStringLiteral("basic"));

    // The debug tools switch the preset: the view follows without being told.
    di<ServiceZelborDesign>().setDesignConfigType(QStringLiteral("classic"));
    // Read straight after the switch with no event loop in between, so the change has to reach the
    // bindings synchronously.
    QCOMPARE(root->property("preset").toString(), QStringLiteral("classic"));
    QCOMPARE(root->property("title").value<QColor>(), QColor(0xD1, 0xB1, 0x55));
    QCOMPARE(root->property("branch").toString(), QStringLiteral("classic"));

    // A new build configuration restyles once EventDesignUpdate is posted.
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(
        "{\"general_config\": {\"config\": {\"preset\": \"modern\", \"color_styles\": {\"general\": \"2E7D32\"}}}}"));
    // Clears the classic preset chosen above, so the preset of the build configuration counts
    // again.
    di<ServiceZelborDesign>().setDesignConfigType(std::nullopt);
    // The title now takes the general entry of color_styles: 2E7D32 is red 0x2E, green 0x7D, blue
    // 0x32.
    QCOMPARE(root->property("title").value<QColor>(), QColor(0x2E, 0x7D, 0x32));
    QCOMPARE(root->property("branch").toString(), QStringLiteral("modern"));

    QQuickWindow window;
    window.resize(480, 200);
    auto* item = qobject_cast<QQuickItem*>(root.get());
    // Sets the visual parent only. The unique_ptr still owns the item, and the window, declared
    // later, goes first.
    item->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grabWindow();
    // Without GD_BINARY_DIR the picture lands in the current directory. It is there to be looked
    // at; the check below reads the grabbed image.
    const QString out = qEnvironmentVariable("GD_BINARY_DIR", ".") + "/design_modern.png";
    shot.save(out);
    QCOMPARE(shot.pixelColor(5, 5), QColor(0x2E, 0x7D, 0x32));
  }
};

// The last case shows a window, so a GUI application is needed. The moc include must follow
// because the Q_OBJECT class is defined in a .cpp.
QTEST_MAIN(TestDesignQml)
#include "test_design_qml.moc"

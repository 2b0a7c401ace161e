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
#include <QtTest>

namespace {

QByteArray probeView() {
  QFile file(sourcePath("tests/branding/DesignProbe.qml"));
  file.open(QIODevice::ReadOnly);
  return file.readAll();
}

}  // namespace

class TestDesignQml : public QObject {
  Q_OBJECT
 private slots:
  void viewsRestyleOnDesignUpdate() {
    TestHome home;
    registerBranding();
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(R"({"general_config": {"config": {"preset": "basic"}}})"));

    QmlModule::registerTypes();
    QQmlEngine engine;
    engine.addImportPath(QmlModule::importPath());
    QQmlComponent component(&engine);
    component.setData(probeView(), QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    QCOMPARE(root->property("title").value<QColor>(), QColor(0xFF, 0x1E, 0x1E));
    QCOMPARE(root->property("preset").toString(), QStringLiteral("basic"));

    // The debug tools switch the preset: the view follows without being told.
    di<ServiceZelborDesign>().setDesignConfigType(QStringLiteral("classic"));
    QCOMPARE(root->property("preset").toString(), QStringLiteral("classic"));
    QCOMPARE(root->property("title").value<QColor>(), QColor(0xD1, 0xB1, 0x55));

    // A new build configuration restyles once EventDesignUpdate is posted.
    di<ServiceZelborBuildConfig>().setBuildConfig(BuildConfig::fromText(
        "{\"general_config\": {\"config\": {\"preset\": \"modern\", \"color_styles\": {\"general\": \"2E7D32\"}}}}"));
    di<ServiceZelborDesign>().setDesignConfigType(std::nullopt);
    QCOMPARE(root->property("title").value<QColor>(), QColor(0x2E, 0x7D, 0x32));

    QQuickWindow window;
    window.resize(480, 200);
    auto* item = qobject_cast<QQuickItem*>(root.get());
    item->setParentItem(window.contentItem());
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    const QImage shot = window.grabWindow();
    const QString out = qEnvironmentVariable("GD_BINARY_DIR", ".") + "/design_modern.png";
    shot.save(out);
    QCOMPARE(shot.pixelColor(5, 5), QColor(0x2E, 0x7D, 0x32));
  }
};

QTEST_MAIN(TestDesignQml)
#include "test_design_qml.moc"

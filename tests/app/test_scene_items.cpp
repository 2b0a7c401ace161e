// The items of a scene say how each text is drawn: the size asked for, the size drawn once a
// text that shrinks to its box has shrunk, and whether it was cut, with an ellipsis or without.
#include "app/SceneItems.h"
#include "tests/common/QmlWarnings.h"

#include <QFontMetricsF>
#include <QQmlComponent>
#include <QQmlEngine>
#include <QQuickItem>
#include <QQuickWindow>
#include <QtTest>

// Each row shows a window with a single Text that asks for 40 pixels, then compares what
// SceneItems::collect reports with the row and, for a fitted text, with font metrics measured
// here.
class TestSceneItems : public QObject {
  Q_OBJECT

 private slots:
  void textsSayHowTheyAreDrawn_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("properties");
    QTest::addColumn<bool>("shrinks");
    QTest::addColumn<bool>("truncated");
    QTest::addColumn<bool>("elided");
    QTest::newRow("room enough: as asked") << "1 928 ₽" << "width: 400" << false << false << false;
    QTest::newRow("fitted: drawn smaller, whole")
        << "100 000 000 000 ₽" << "width: 120; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 4; elide: Text.ElideRight" << true
        << false << false;
    // Seventeen characters at 20 pixels do not fit a width of 60, so shrinking stops at the
    // minimum and the rest is cut.
    QTest::newRow("too wide at its smallest: cut with an ellipsis")
        << "100 000 000 000 ₽" << "width: 60; fontSizeMode: Text.HorizontalFit; minimumPixelSize: 20; elide: Text.ElideRight" << true
        << true << true;
    QTest::newRow("cut to its lines, no ellipsis")
        << "Пицца на тонком тесте с двойной моцареллой" << "width: 120; wrapMode: Text.Wrap; maximumLineCount: 1" << false << true
        << false;
  }
  void textsSayHowTheyAreDrawn() {
    QFETCH(QString, text);
    QFETCH(QString, properties);
    QFETCH(bool, shrinks);
    QFETCH(bool, truncated);
    QFETCH(bool, elided);
    QQmlEngine engine;
    // Set up before the component is created, so that warnings raised during creation count too.
    failOnQmlWarnings(engine);
    QQmlComponent component(&engine);
    component.setData(QStringLiteral("import QtQuick\nimport QtQuick.Window\nWindow { width: 500; height: 200; visible: true\n"
                                     "Text { objectName: \"probe\"; textFormat: Text.PlainText; font.pixelSize: 40; height: 60; %1 } }")
                          .arg(properties)
                          .toUtf8(),
                      QUrl());
    std::unique_ptr<QObject> root(component.create());
    QVERIFY2(root, qPrintable(component.errorString()));
    auto* window = qobject_cast<QQuickWindow*>(root.get());
    auto* probe = window->findChild<QQuickItem*>(QStringLiteral("probe"));
    // Set as a property and not pasted into the QML source, so the text needs no escaping.
    probe->setProperty("text", text);
    // The items are collected only once the window is exposed, so that the text set above has been
    // laid out.
    QVERIFY(QTest::qWaitForWindowExposed(window));

    const Json items = SceneItems::collect(*window, 1.0);
    // Only the Text is reported; the window and its content item add no entries.
    QCOMPARE(items.size(), std::size_t(1));
    const Json& item = items[0];
    // The size asked for stays 40 even in rows where the text is drawn smaller.
    QCOMPARE(item.value("px", 0), 40);
    QCOMPARE(item.value("truncated", false), truncated);
    QCOMPARE(item.value("elided", false), elided);
    const int drawn = item.value("pxDrawn", 0);
    if (!shrinks) {
      QCOMPARE(drawn, 40);
    } else if (truncated) {
      // A text that is still cut after shrinking must have gone down to its minimum, 20 in that
      // row.
      QCOMPARE(drawn, probe->property("minimumPixelSize").toInt());
    } else {
      // The largest size at which the text fits its box.
      QFont font = probe->property("font").value<QFont>();
      // Two measurements pin the size down: at the drawn size the text fits, with half a pixel
      // allowed for rounding, and one pixel larger it no longer does. The first alone would accept
      // any size that is too small.
      font.setPixelSize(drawn);
      QVERIFY2(QFontMetricsF(font).horizontalAdvance(text) <= probe->width() + 0.5, qPrintable(QString::number(drawn)));
      font.setPixelSize(drawn + 1);
      QVERIFY2(QFontMetricsF(font).horizontalAdvance(text) > probe->width(), qPrintable(QString::number(drawn)));
    }
  }
};

QTEST_MAIN(TestSceneItems)
#include "test_scene_items.moc"

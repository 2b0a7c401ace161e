// The debug icon's colours in every preset and theme: the same design keys the overlay
// chose before its look was moved to C++.
#include "tests/views/looks/LookSession.h"
#include "views/looks/DebugLook.h"

#include <QSignalSpy>
#include <QtTest>

class TestDebugLook : public QObject {
  Q_OBJECT
 private slots:
  void iconColours_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    QTest::addColumn<QString>("fillKey");
    QTest::addColumn<QString>("tintKey");
    // Two themes by three presets give six rows. Within a preset both themes expect the same two
    // keys.
    for (const QString& theme : {QStringLiteral("light"), QStringLiteral("dark")}) {
      QTest::addRow("basic %s", qPrintable(theme)) << "basic" << theme << "colorGeneralFF1E1E" << "colorBasicF8F8F8";
      QTest::addRow("classic %s", qPrintable(theme)) << "classic" << theme << "colorGeneralD1B155" << "colorBasicF8F8F8";
      QTest::addRow("modern %s", qPrintable(theme)) << "modern" << theme << "colorGeneralFF6060" << "colorBasicF0F0F0";
    }
  }
  void iconColours() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QString, fillKey);
    QFETCH(QString, tintKey);
    LookSession session(preset, theme);
    const Design& design = session.design;
    // Confirms that the session really took on the row's preset and theme, as a wrong one would
    // make the colour checks below meaningless.
    QCOMPARE(design.presetName(), preset);
    QCOMPARE(design.isDark(), theme == u"dark");
    DebugLook look(design);
    // The key is read as a Qt property of the design. An unknown name gives an invalid QColor, so
    // a mistyped key fails against any valid colour.
    QCOMPARE(look.iconFill(), design.property(qPrintable(fillKey)).value<QColor>());
    QCOMPARE(look.iconTint(), design.property(qPrintable(tintKey)).value<QColor>());
  }

  // A preset switch while the icon is shown repaints it.
  void followsThePresetSwitch() {
    LookSession session(QStringLiteral("basic"), QStringLiteral("light"));
    const Design& design = session.design;
    DebugLook look(design);
    QSignalSpy changed(&look, &DebugLook::changed);
    // Kept as a copy, since the same getter answers with another colour after the switch.
    const QColor basic = look.iconFill();
    di<ServiceZelborDesign>().setDesignConfigType(QStringLiteral("classic"));
    QVERIFY(!changed.isEmpty());
    QCOMPARE(look.iconFill(), design.colorGeneralD1B155());
    // Shows that the colour really moved: if both presets had the same fill, the comparison above
    // would pass without any repaint.
    QVERIFY(look.iconFill() != basic);
  }
};

QTEST_MAIN(TestDebugLook)
#include "test_debug_look.moc"

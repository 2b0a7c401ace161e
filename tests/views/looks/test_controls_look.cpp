#include "tests/views/looks/LookSession.h"
#include "views/looks/ControlsLook.h"

#include <QtTest>

namespace {

// Opaque colours as "#rrggbb"; a translucent one keeps its alpha in front, so it never
// passes for the opaque colour.
QStringList names(const QList<QColor>& colours) {
  QStringList out;
  for (const QColor& colour : colours) out << colour.name(colour.alpha() == 255 ? QColor::HexRgb : QColor::HexArgb);
  return out;
}

}  // namespace

// The designed controls keep the colours, fonts and dot shape each preset and theme showed.
class TestControlsLook : public QObject {
  Q_OBJECT
 private slots:
  void presetValues_data() {
    QTest::addColumn<QString>("preset");
    QTest::addColumn<QString>("theme");
    // secondary border, divider, field text, hint, underline, focus, error, label, progress dot
    QTest::addColumn<QStringList>("colours");
    QTest::addColumn<QString>("buttonStyle");
    QTest::addColumn<QString>("labelStyle");
    QTest::addColumn<bool>("roundDots");
    QTest::newRow("basic light") << "basic" << "light"
                                 << QStringList{"#101010", "#d8d8d8", "#101010", "#606060", "#d8d8d8", "#101010", "#ff1e1e",
                                                "#008d42", "#ff1e1e"}
                                 << "styleMedium20" << "styleSmall12" << true;
    QTest::newRow("basic dark") << "basic" << "dark"
                                << QStringList{"#f8f8f8", "#8a8a8a", "#f8f8f8", "#8a8a8a", "#8a8a8a", "#f8f8f8", "#ff1e1e",
                                               "#008d42", "#d42a2a"}
                                << "styleMedium20" << "styleSmall12" << true;
    QTest::newRow("classic light") << "classic" << "light"
                                   << QStringList{"#f8f8f8", "#303030", "#f8f8f8", "#808080", "#303030", "#6b6b6b", "#d15555",
                                                  "#625225", "#806825"}
                                   << "styleSmall14" << "styleSmall12" << true;
    QTest::newRow("classic dark") << "classic" << "dark"
                                  << QStringList{"#080808", "#d8d8d8", "#080808", "#686868", "#d8d8d8", "#808080", "#d15555",
                                                 "#625225", "#d1b155"}
                                  << "styleSmall14" << "styleSmall12" << true;
    QTest::newRow("modern light") << "modern" << "light"
                                  << QStringList{"#202020", "#d0d0d0", "#202020", "#401c1c", "#d0d0d0", "#401c1c", "#7f0000",
                                                 "#f0f0f0", "#ffdc60"}
                                  << "styleMedium20" << "styleSmall14" << false;
    QTest::newRow("modern dark") << "modern" << "dark"
                                 << QStringList{"#f0f0f0", "#d0d0d0", "#f0f0f0", "#888888", "#d0d0d0", "#a34522", "#ff4343",
                                                "#202020", "#a8431f"}
                                 << "styleMedium20" << "styleSmall14" << false;
  }
  void presetValues() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    QFETCH(QStringList, colours);
    QFETCH(QString, buttonStyle);
    QFETCH(QString, labelStyle);
    QFETCH(bool, roundDots);
    LookSession session(preset, theme);
    const Design& design = session.design;
    ControlsLook look(design);
    QCOMPARE(names({look.secondaryBorder(), look.divider(), look.fieldText(), look.fieldHint(), look.fieldUnderline(),
                    look.fieldFocus(), look.fieldError(), look.fieldLabel(), look.progressDot()}),
             colours);
    QCOMPARE(look.buttonFont(), design.style(buttonStyle));
    QCOMPARE(look.fieldLabelFont(), design.style(labelStyle));
    QCOMPARE(look.fieldFont(), design.style(QStringLiteral("styleMedium20")));
    QCOMPARE(look.roundProgressDots(), roundDots);
  }

  // A preset switch from the debug tools restyles the controls without a new look.
  void followsThePresetSwitch() {
    LookSession session(QStringLiteral("basic"), QStringLiteral("light"));
    ControlsLook look(session.design);
    QSignalSpy changed(&look, &ControlsLook::changed);
    di<ServiceZelborDesign>().setDesignConfigType(QStringLiteral("modern"));
    QVERIFY(changed.count() > 0);
    QVERIFY(!look.roundProgressDots());
    QCOMPARE(look.progressDot(), QColor(0xFF, 0xDC, 0x60));
  }
};

QTEST_MAIN(TestControlsLook)
#include "test_controls_look.moc"

#include "tests/views/looks/LookSession.h"
#include "views/looks/ControlsLook.h"

#include <QtTest>

class TestControlsLook : public QObject {
  Q_OBJECT
 private slots:
  void dump_data() { addEveryLookRow(); }
  void dump() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme);
    ControlsLook look(*session.design);
    qWarning() << preset << theme << look.secondaryBorder().name() << look.divider().name() << look.fieldText().name()
               << look.fieldHint().name() << look.fieldUnderline().name() << look.fieldFocus().name() << look.fieldError().name()
               << look.fieldLabel().name() << look.progressDot().name() << look.roundProgressDots() << look.buttonFont().pixelSize()
               << look.fieldLabelFont().pixelSize();
  }
};

QTEST_MAIN(TestControlsLook)
#include "test_controls_look.moc"

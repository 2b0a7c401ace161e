#include "tests/views/looks/LookSession.h"
#include "views/looks/DialogLook.h"

#include <QtTest>

class TestDialogLook : public QObject {
  Q_OBJECT
 private slots:
  void dump_data() { addEveryLookRow(); }
  void dump() {
    QFETCH(QString, preset);
    QFETCH(QString, theme);
    LookSession session(preset, theme);
    DialogLook look(*session.design);
    qWarning() << preset << theme << look.box().name() << look.text().name() << look.error().name() << look.pinError().name()
               << look.pinPending().name() << look.errorLineFont().pixelSize() << look.errorLabelBelowTitle() << look.secondaryOutlined();
  }
};

QTEST_MAIN(TestDialogLook)
#include "test_dialog_look.moc"

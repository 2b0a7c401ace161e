/*
 * Checks, on Qt's offscreen platform, which screen a full-screen window is put on and how it
 * follows screens that come, go or change size. main writes a two-screen configuration and names
 * it in QT_QPA_PLATFORM before the application object exists, because the platform plugin is
 * loaded there. Later changes go through setScreens, which hands the running platform a new
 * configuration, and init puts the two screens back before each case. The cases share that
 * process-wide screen list, so they compare the window's screen and geometry, and the logged line,
 * with their data rows.
 */
#include "app/GuestScreen.h"
#include "branding/config/Config.h"
#include "support/app/GuardedApplication.h"
#include "tests/common/TestSupport.h"

#include <QJsonDocument>
#include <QJsonObject>
#include <QScreen>
#include <QWindow>
#include <QtTest>
#include <qpa/qplatformnativeinterface.h>

namespace {

// Two offscreen outputs side by side, as a terminal with the cashier's and the guest's screen.
const char* kTwoScreens = R"({"screens": [
  {"name": "Cashier", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "Guest", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

QByteArray screensJson(const QList<QByteArray>& screens) {
  return R"({"screens": [)" + screens.join(',') + "]}";
}

// The top edge is fixed at 0, so the screens stand in a row and x has to be the sum of the widths
// to the left: 2304 for a third screen after 1280 and 1024. The name goes in unescaped and must
// hold no quote.
QByteArray screenJson(const char* name, int x, int width, int height) {
  return QStringLiteral(R"({"name": "%1", "x": %2, "y": 0, "width": %3, "height": %4})").arg(name).arg(x).arg(width).arg(height).toUtf8();
}

// The offscreen platform takes a new set of screens at run time, as monitors are plugged in,
// unplugged or switched to another mode.
void setScreens(const QByteArray& json) {
  QPlatformNativeInterface* native = QGuiApplication::platformNativeInterface();
  using SetConfiguration = void (*)(const QJsonObject&, QPlatformNativeInterface*);
  // The plugin hands its function out by name as an untyped pointer. The compiler cannot check
  // this cast, so the alias above has to match the plugin's own signature.
  auto set = reinterpret_cast<SetConfiguration>(native->nativeResourceForIntegration("setConfiguration"));
  // A failure here leaves only this helper, before the null call. The calling case is marked as
  // failed but runs on.
  QVERIFY(set);
  set(QJsonDocument::fromJson(json).object(), native);
}

}  // namespace

class TestGuestScreen : public QObject {
  Q_OBJECT

 private slots:
  // Runs before the first init, so the two screens seen here come from the configuration file of
  // main and not from setScreens.
  void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }
  // Every case starts from the two screens, whatever the last one left.
  void init() { setScreens(kTwoScreens); }

  void windowGoesToTheNamedScreen_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("shownOn");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no name: the primary screen") << "" << "" << "Cashier" << "Экран: [Cashier] [1280x1024] из [Cashier], [Guest]";
    QTest::newRow("named by the setting") << "" << "Guest" << "Guest" << "Экран: [Guest] [1024x768]";
    QTest::newRow("named by the environment") << "Guest" << "" << "Guest" << "Экран: [Guest] [1024x768]";
    QTest::newRow("environment wins") << "Guest" << "Cashier" << "Guest" << "Экран: [Guest]";
    // The spaces around the name are dropped as well as its case.
    QTest::newRow("case does not matter") << " guest " << "" << "Guest" << "Экран: [Guest]";
    QTest::newRow("unknown name") << "HDMI-9" << "" << "Cashier" << "Экран [HDMI-9] не найден, есть: [Cashier], [Guest]";
  }
  void windowGoesToTheNamedScreen() {
    QFETCH(QString, environment);
    QFETCH(QString, setting);
    QFETCH(QString, shownOn);
    QFETCH(QString, logged);
    TestHome home;
    // Rows without an environment name set the variable to an empty value, which has to count as
    // no name: the row with only the setting still ends on Guest.
    qputenv(GuestScreen::environmentVariable, environment.toUtf8());
    Config config;
    config.screenName = setting;
    QWindow window;
    window.showFullScreen();
    // The window starts on the primary screen, so finding it on Guest later is the work of place.
    QCOMPARE(window.screen()->name(), QStringLiteral("Cashier"));

    GuestScreen::place(window, GuestScreen::wantedName(config));
    // Unset before the checks, since a failing check returns at once and would leave the name to
    // the next row.
    qunsetenv(GuestScreen::environmentVariable);

    QCOMPARE(window.screen()->name(), shownOn);
    // The new geometry may arrive with later events, so it is polled.
    QTRY_COMPARE(window.geometry(), window.screen()->geometry());
    QCOMPARE(window.visibility(), QWindow::FullScreen);
    QVERIFY2(home.log->contains(logged), qPrintable(home.log->joined()));
  }

  // The screens change under a running window: it fills its screen again, goes to the
  // primary one while its own is unplugged and goes back when it returns.
  void windowFollowsItsScreen_data() {
    QTest::addColumn<QString>("wanted");
    QTest::addColumn<QByteArray>("changed");
    QTest::addColumn<QString>("shownOn");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<QString>("logged");
    const QByteArray cashier = screenJson("Cashier", 0, 1280, 1024);
    const QByteArray guest = screenJson("Guest", 1280, 1024, 768);
    QTest::newRow("the guest screen is unplugged") << "Guest" << screensJson({cashier}) << "Cashier" << QSize(1280, 1024)
                                                   << "Экран [Guest] отключён, окно на основном экране: [Cashier] [1280x1024]";
    QTest::newRow("the only screen goes, another takes its place")
        << "" << screensJson({guest}) << "Guest" << QSize(1024, 768) << "Экран [Cashier] отключён, окно на основном экране: [Guest]";
    QTest::newRow("the guest screen switches to full HD") << "Guest" << screensJson({cashier, screenJson("Guest", 1280, 1920, 1080)})
                                                          << "Guest" << QSize(1920, 1080) << "Экран [Guest] [1920x1080] изменил размер";
    QTest::newRow("another screen is plugged in") << "Guest" << screensJson({cashier, guest, screenJson("Spare", 2304, 800, 600)})
                                                  << "Guest" << QSize(1024, 768) << "Экран: [Guest]";
  }
  void windowFollowsItsScreen() {
    QFETCH(QString, wanted);
    QFETCH(QByteArray, changed);
    QFETCH(QString, shownOn);
    QFETCH(QSize, size);
    QFETCH(QString, logged);
    TestHome home;
    QWindow window;
    window.showFullScreen();
    // An empty name means the primary screen, as in the placing case above.
    const QString placedOn = (wanted.isEmpty() ? QStringLiteral("Cashier") : wanted);
    {
      GuestScreen guestScreen(window, wanted);
      QCOMPARE(window.screen()->name(), placedOn);

      setScreens(changed);
      QTRY_COMPARE(window.screen()->name(), shownOn);
      // The size is compared with the row's own numbers first; the next check alone would also
      // pass if the platform had ignored the new mode.
      QTRY_COMPARE(window.geometry().size(), size);
      QTRY_COMPARE(window.geometry(), window.screen()->geometry());
      QVERIFY2(home.log->contains(logged), qPrintable(home.log->joined()));

      // The screens as they were: the window is back where it was placed.
      setScreens(kTwoScreens);
      QTRY_COMPARE(window.screen()->name(), placedOn);
      QTRY_COMPARE(window.geometry(), window.screen()->geometry());
    }
    QCOMPARE(QGuiApplication::screens().size(), 2);
  }
};

int main(int argc, char** argv) {
  QTemporaryDir dir;
  const QString screens = dir.filePath(QStringLiteral("screens.json"));
  QFile file(screens);
  if (!file.open(QIODevice::WriteOnly) || file.write(kTwoScreens) < 0) return 1;
  // QFile buffers its writes, so the file is closed before the platform plugin reads it.
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toUtf8());
  GuardedApplication app(argc, argv);
  TestGuestScreen test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_guest_screen.moc"

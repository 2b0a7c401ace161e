/*
 * Places a full-screen window on one of two simulated screens and checks where it lands and what
 * is logged. The wanted name comes from the environment variable or the setting, and
 * GuestScreen::place() moves the window there, or leaves it on the primary screen if no screen has
 * that name. The screens exist only because main() writes their layout to a file and names it in
 * QT_QPA_PLATFORM before the application object is created, which is when Qt loads its platform
 * plugin.
 */
#include "app/GuestScreen.h"
#include "branding/config/Config.h"
#include "support/app/GuardedApplication.h"
#include "tests/common/TestSupport.h"

#include <QScreen>
#include <QWindow>
#include <QtTest>

namespace {

// Two offscreen outputs side by side, as a terminal with the cashier's and the guest's screen.
const char* kTwoScreens = R"({"screens": [
  {"name": "Cashier", "x": 0, "y": 0, "width": 1280, "height": 1024, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1},
  {"name": "Guest", "x": 1280, "y": 0, "width": 1024, "height": 768, "logicalDpi": 96, "logicalBaseDpi": 96, "dpr": 1}
]})";

}  // namespace

class TestGuestScreen : public QObject {
  Q_OBJECT

 private slots:
  // With a single screen the rows that expect a move could not mean anything, so the layout is
  // checked first.
  void initTestCase() { QCOMPARE(QGuiApplication::screens().size(), 2); }

  void windowGoesToTheNamedScreen_data() {
    QTest::addColumn<QString>("environment");
    QTest::addColumn<QString>("setting");
    QTest::addColumn<QString>("shownOn");
    QTest::addColumn<QString>("logged");
    QTest::newRow("no name: the primary screen") << "" << "" << "Cashier" << "Экран: [Cashier] [1280x1024] из [Cashier], [Guest]";
    QTest::newRow("named by the setting") << "" << "Guest" << "Guest" << "Экран: [Guest] [1024x768]";
    QTest::newRow("named by the environment") << "Guest" << "" << "Guest" << "Экран: [Guest] [1024x768]";
    QTest::newRow("environment wins") << "Guest" << "Cashier" << "Guest" << "Экран: [Guest]";
    QTest::newRow("case does not matter") << " guest " << "" << "Guest" << "Экран: [Guest]";
    QTest::newRow("unknown name") << "HDMI-9" << "" << "Cashier" << "Экран [HDMI-9] не найден, есть: [Cashier], [Guest]";
  }
  void windowGoesToTheNamedScreen() {
    QFETCH(QString, environment);
    QFETCH(QString, setting);
    QFETCH(QString, shownOn);
    QFETCH(QString, logged);
    TestHome home;
    // An empty value counts as no name: the row named by the setting sets the variable to "" and
    // still ends on Guest.
    qputenv(GuestScreen::environmentVariable, environment.toUtf8());
    Config config;
    config.screenName = setting;
    QWindow window;
    window.showFullScreen();
    // The window starts on the primary screen, so finding it on Guest later proves a real move.
    QCOMPARE(window.screen()->name(), QStringLiteral("Cashier"));

    GuestScreen::place(window, GuestScreen::wantedName(config));
    // Unset before the checks, because a failing check returns from the function at once and would
    // leave the variable set.
    qunsetenv(GuestScreen::environmentVariable);

    QCOMPARE(window.screen()->name(), shownOn);
    // The window system may apply the new geometry later, so this waits for it.
    QTRY_COMPARE(window.geometry(), window.screen()->geometry());
    QCOMPARE(window.visibility(), QWindow::FullScreen);
    QVERIFY2(home.log->contains(logged), qPrintable(home.log->joined()));
  }
};

int main(int argc, char** argv) {
  // Declared first and so destroyed last: the layout file stays in place for as long as the
  // application lives.
  QTemporaryDir dir;
  const QString screens = dir.filePath(QStringLiteral("screens.json"));
  QFile file(screens);
  if (!file.open(QIODevice::WriteOnly) || file.write(kTwoScreens) < 0) return 1;
  // Closing flushes the layout to disk before Qt reads it.
  file.close();
  qputenv("QT_QPA_PLATFORM", "offscreen:configfile=" + screens.toUtf8());
  GuardedApplication app(argc, argv);
  TestGuestScreen test;
  return QTest::qExec(&test, argc, argv);
}
#include "test_guest_screen.moc"

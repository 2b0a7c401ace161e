/*
 * Runs the built display as a child process in a temporary home folder, ends it with a termination
 * signal and then reads the log and settings files it left there. The environment is arranged so
 * that no screen, graphics hardware or deployment settings are needed.
 */
#include "tests/common/ChildProcesses.h"
#include "tests/common/TestSupport.h"

#include <QtTest>

namespace {

// Contains two spaces, both inside string values. Splitting at spaces below therefore passes it as
// three arguments, as an unquoted command line would, and the display has to join them again.
const char* kPayload =
    "{\"connection\":{\"terminal_id\":\"plugin-1\",\"component_name\":\"iiko-plugin\"},"
    "\"terminal_info\":{\"terminal\":{\"id\":\"t1\",\"name\":\"Касса 1\"},\"terminal_group\":{\"id\":\"g1\",\"name\":\"Зал\"},"
    "\"restaurant\":{\"name\":\"Ромашка\",\"company_name\":\"ООО Ромашка\",\"address\":\"Москва\"}}}";

// Gives an empty string for a file that cannot be opened, so a test can poll for a log that does
// not exist yet.
QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

}  // namespace

// Starts the real display offscreen and looks at what it leaves on disk.
class TestProcess : public QObject {
  Q_OBJECT
 private slots:
  void startsWithALaunchPayloadAndWritesItsLogFile() {
    QTemporaryDir home;
    {
      // The inner block closes the file, and so flushes it, before the display starts and reads
      // it.
      QFile ini(home.filePath(QStringLiteral("settings.ini")));
      QVERIFY(ini.open(QIODevice::WriteOnly));
      ini.write("[General]\nServiceDebug.keyCachedLogsInFile=true\n");
    }
    QProcess display;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GUEST_DISPLAY_HOME"), home.path());
    // Points at a file that does not exist, so that the settings of the machine are not picked up;
    // the log line about settings not being loaded is expected further down.
    env.insert(QStringLiteral("GUEST_DISPLAY_CONFIG"), home.filePath(QStringLiteral("missing.json")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    display.setProcessEnvironment(env);
    // The child's error output appears directly in the test's own, which helps when the display
    // fails before it has a log file.
    display.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithThisProcess(display);
    display.start(binaryPath(QStringLiteral("src/guest-display")), QString::fromUtf8(kPayload).split(u' '));
    QVERIFY(display.waitForStarted());

    // The file output is switched on after the first frame and replays the earlier lines.
    const QString logFile = home.filePath(QStringLiteral("documents/app_logs.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(logFile).contains(QStringLiteral("step2 payload")), 30000);
    // The log line alone would also be there if the display had written it and then crashed.
    QCOMPARE(display.state(), QProcess::Running);
    // SIGTERM ends the event loop: the display exits normally and its last line is written.
    display.terminate();
    QVERIFY(display.waitForFinished(10000));
    QCOMPARE(display.exitStatus(), QProcess::NormalExit);
    QCOMPARE(display.exitCode(), 0);

    const QString log = readFile(logFile);
    QVERIFY(log.trimmed().endsWith(QStringLiteral("Работа завершена")));
    QVERIFY(log.contains(QStringLiteral("Версия приложения: ")));
    QVERIFY(log.contains(QStringLiteral("Настройки развёртывания не загружены")));
    QVERIFY(!log.contains(QStringLiteral("Unhandled error")));
    const QString settings = readFile(home.filePath(QStringLiteral("settings.ini")));
    // The pairing is stored as JSON inside an INI string, so its quotes are written with
    // backslashes and the search text contains seconds_left\":1. The value 1 is what a pairing
    // from a launch payload gets.
    QVERIFY2(settings.contains(QStringLiteral("ServicePayloads.keyPayload=")) && settings.contains(QStringLiteral("plugin-1")) &&
                 settings.contains(QStringLiteral("seconds_left\\\":1")),
             qPrintable(settings));
  }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "test_process.moc"

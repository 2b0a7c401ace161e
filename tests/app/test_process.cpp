/*
 * Runs the real display binary as a child process on a temporary home folder and judges it from
 * outside, by its exit code, error output, lock file, settings and log file. prepareHome has to
 * come before startDisplay, because its setting turns on the log file that the waits read. isUp
 * then polls that log for the payload line, and only after it do the cases send signals or start
 * another display. Each case has a home of its own, so displays of different cases never meet on
 * one lock or log.
 */
#include "tests/common/ChildProcesses.h"
#include "tests/common/TestSupport.h"

#include <QtTest>

#include <csignal>

namespace {

// Two values hold a space, "Касса 1" and "ООО Ромашка", so splitting at spaces gives three
// arguments. The display has to join them again to get valid JSON.
const char* kPayload =
    "{\"connection\":{\"terminal_id\":\"plugin-1\",\"component_name\":\"iiko-plugin\"},"
    "\"terminal_info\":{\"terminal\":{\"id\":\"t1\",\"name\":\"Касса 1\"},\"terminal_group\":{\"id\":\"g1\",\"name\":\"Зал\"},"
    "\"restaurant\":{\"name\":\"Ромашка\",\"company_name\":\"ООО Ромашка\",\"address\":\"Москва\"}}}";

// A file that does not exist yet reads as empty text, so a polling wait simply finds no match
// until the display has created its log.
QString readFile(const QString& path) {
  QFile file(path);
  return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

// A home whose display keeps its log file.
void prepareHome(const QTemporaryDir& home) {
  // The text reaches the disk when the QFile is destroyed at the end of this function, before any
  // display starts.
  QFile ini(home.filePath(QStringLiteral("settings.ini")));
  if (ini.open(QIODevice::WriteOnly)) ini.write("[General]\nServiceDebug.keyCachedLogsInFile=true\n");
}

// The caller owns the process. QProcess kills a child that still runs when it is destroyed, so a
// case that fails early leaves no display behind; the home is declared first in the cases and
// therefore outlives it.
std::unique_ptr<QProcess> startDisplay(const QTemporaryDir& home) {
  auto display = std::make_unique<QProcess>();
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GUEST_DISPLAY_HOME"), home.path());
  // Names a file that does not exist, so the run does not depend on deployment settings installed
  // on the machine.
  env.insert(QStringLiteral("GUEST_DISPLAY_CONFIG"), home.filePath(QStringLiteral("missing.json")));
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
  display->setProcessEnvironment(env);
  display->start(binaryPath(QStringLiteral("src/guest-display")), QString::fromUtf8(kPayload).split(u' '));
  return display;
}

QString logOf(const QTemporaryDir& home) {
  return readFile(home.filePath(QStringLiteral("documents/app_logs.txt")));
}

// Up: the file output, switched on after the first frame, has replayed the earlier lines.
bool isUp(const QTemporaryDir& home) {
  return QTest::qWaitFor([&] { return logOf(home).contains(QStringLiteral("step2 payload")); }, 30000);
}

}  // namespace

// Starts the real display offscreen and looks at what it leaves on disk.
class TestProcess : public QObject {
  Q_OBJECT
 private slots:
  // A second start on the same home (a POS plugin launching again) would consume the same
  // queue: it says that one runs already and ends, and the first runs on untouched.
  void aSecondStartOnTheSameHomeEnds() {
    QTemporaryDir home;
    prepareHome(home);
    auto first = startDisplay(home);
    QVERIFY(isUp(home));
    auto second = startDisplay(home);
    QVERIFY(second->waitForFinished(30000));
    // A normal exit rules out a crash, so the non-zero code below is the display's own refusal.
    QCOMPARE(second->exitStatus(), QProcess::NormalExit);
    QVERIFY(second->exitCode() != 0);
    const QString said = QString::fromUtf8(second->readAllStandardError());
    // The pid has to be that of the first display, not of the one that is refusing.
    QVERIFY2(said.contains(QStringLiteral("already running")) && said.contains(QStringLiteral("pid %1").arg(first->processId())),
             qPrintable(said));
    QTRY_VERIFY(logOf(home).contains(QStringLiteral("Дисплей уже запущен для этой папки")));
    QCOMPARE(first->state(), QProcess::Running);
    const QFileDevice::Permissions others = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ReadOther |
                                            QFileDevice::WriteOther;
    // Masks out the owner's bits: the lock file may not be readable or writable by group or
    // others.
    QCOMPARE(QFile::permissions(home.filePath(QStringLiteral("guest-display.lock"))) & others, QFileDevice::Permissions());

    // Once the first has ended (or died), the next start runs.
    first->kill();
    // kill sends SIGKILL, so the first display has no chance to clean up. The next start has to
    // cope with whatever it left in the home.
    QVERIFY(first->waitForFinished(10000));
    auto third = startDisplay(home);
    // The log outlives the first display and already holds its payload line, so only a second one
    // shows that the third is up.
    QTRY_VERIFY_WITH_TIMEOUT(logOf(home).count(QStringLiteral("step2 payload")) >= 2, 30000);
    QCOMPARE(third->state(), QProcess::Running);
    third->terminate();
    QVERIFY(third->waitForFinished(10000));
    QCOMPARE(third->exitCode(), 0);
  }

  // SIGHUP ends the display as SIGTERM does; the signals that would kill it without a word
  // are logged and leave it running.
  void stopAndStraySignals_data() {
    QTest::addColumn<int>("number");
    QTest::addColumn<QString>("name");
    QTest::addColumn<bool>("ends");
    QTest::newRow("SIGHUP") << int(SIGHUP) << "SIGHUP" << true;
    QTest::newRow("SIGUSR1") << int(SIGUSR1) << "SIGUSR1" << false;
    QTest::newRow("SIGUSR2") << int(SIGUSR2) << "SIGUSR2" << false;
    QTest::newRow("SIGALRM") << int(SIGALRM) << "SIGALRM" << false;
    QTest::newRow("SIGPIPE") << int(SIGPIPE) << "SIGPIPE" << false;
  }
  void stopAndStraySignals() {
    QFETCH(int, number);
    QFETCH(QString, name);
    QFETCH(bool, ends);
    QTemporaryDir home;
    prepareHome(home);
    auto display = startDisplay(home);
    QVERIFY(isUp(home));
    QCOMPARE(::kill(static_cast<pid_t>(display->processId()), number), 0);
    if (ends) {
      QVERIFY(display->waitForFinished(10000));
      // Death by the signal's default action would be reported as CrashExit, so this tells a
      // handled SIGHUP from an unhandled one.
      QCOMPARE(display->exitStatus(), QProcess::NormalExit);
      QCOMPARE(display->exitCode(), 0);
      QVERIFY(logOf(home).contains(QStringLiteral("Получен сигнал %1, завершаем работу").arg(name)));
      QVERIFY(logOf(home).trimmed().endsWith(QStringLiteral("Работа завершена")));
      return;
    }
    // Waiting for the line first makes sure the signal has been handled before the state is looked
    // at; a check right after kill could pass too early.
    QTRY_VERIFY(logOf(home).contains(QStringLiteral("Получен сигнал %1, игнорируем").arg(name)));
    QCOMPARE(display->state(), QProcess::Running);
    display->terminate();
    QVERIFY(display->waitForFinished(10000));
    QCOMPARE(display->exitCode(), 0);
  }

  // Follows one whole run, from the launch payload through SIGTERM to the log and settings left
  // behind. It sets its process up itself because it also forwards the error output and ties the
  // child to this process.
  void startsWithALaunchPayloadAndWritesItsLogFile() {
    QTemporaryDir home;
    {
      QFile ini(home.filePath(QStringLiteral("settings.ini")));
      QVERIFY(ini.open(QIODevice::WriteOnly));
      ini.write("[General]\nServiceDebug.keyCachedLogsInFile=true\n");
    }
    QProcess display;
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("GUEST_DISPLAY_HOME"), home.path());
    env.insert(QStringLiteral("GUEST_DISPLAY_CONFIG"), home.filePath(QStringLiteral("missing.json")));
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
    display.setProcessEnvironment(env);
    // Passes the child's error output on to the test's own, where it can be read when the case
    // fails.
    display.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithThisProcess(display);
    display.start(binaryPath(QStringLiteral("src/guest-display")), QString::fromUtf8(kPayload).split(u' '));
    QVERIFY(display.waitForStarted());

    // The file output is switched on after the first frame and replays the earlier lines.
    const QString logFile = home.filePath(QStringLiteral("documents/app_logs.txt"));
    QTRY_VERIFY_WITH_TIMEOUT(readFile(logFile).contains(QStringLiteral("step2 payload")), 30000);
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
    // The JSON is stored inside a quoted INI value, so its quotes are escaped there: the literal
    // below stands for seconds_left\":1 in the file. The value 1 is what a pairing taken from the
    // launch arguments gets.
    QVERIFY2(settings.contains(QStringLiteral("ServicePayloads.keyPayload=")) && settings.contains(QStringLiteral("plugin-1")) &&
                 settings.contains(QStringLiteral("seconds_left\\\":1")),
             qPrintable(settings));
  }
};

QTEST_GUILESS_MAIN(TestProcess)
#include "test_process.moc"

// A test that dies takes what it started with it: the simulator, the simulator's broker and
// the display. The dying test is this program again, started with a folder in its
// environment: it starts them, then is killed as ctest kills a test at its time limit.
#include "tests/common/ChildProcesses.h"
#include "tests/e2e/DisplayProcess.h"
#include "tests/e2e/PosSimProcess.h"
#include "tools/common/LocalProcesses.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

#include <csignal>
#include <cstdio>
#include <unistd.h>

namespace {

const char* kDyingTestFolder = "GD_DYING_TEST_FOLDER";

// The dying test: never returns once the processes run.
int startAndDie(const QString& folder) {
  PosSimProcess sim(folder + QStringLiteral("/state"));
  QByteArray output;
  if (!sim.start({QStringLiteral("--no-script")}, &output)) {
    std::fprintf(stderr, "pos-sim did not start: %s\n", output.constData());
    return 2;
  }
  DisplayProcess display(folder + QStringLiteral("/home"));
  if (!display.start(sim.statePath(QStringLiteral("display-config.json")), {}) ||
      !display.waitForLog(QStringLiteral("Версия приложения"), 1, 60000)) {
    std::fprintf(stderr, "the display did not start\n");
    return 3;
  }
  std::printf("display %lld\n", display.processId());
  std::fflush(stdout);
  ::kill(::getpid(), SIGKILL);
  return 4;
}

}  // namespace

class TestProcessCleanup : public QObject {
  Q_OBJECT

 private slots:
  void nothingOutlivesADeadTest() {
#ifndef Q_OS_LINUX
    QSKIP("the children are tied to the test on Linux only");
#endif
    QTemporaryDir folder;
    QProcess dying;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QString::fromLatin1(kDyingTestFolder), folder.path());
    dying.setProcessEnvironment(environment);
    dying.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    endWithThisProcess(dying);
    dying.start(QCoreApplication::applicationFilePath(), {});
    QVERIFY(dying.waitForFinished(240000));
    const QByteArray output = dying.readAllStandardOutput();
    QCOMPARE(dying.exitStatus(), QProcess::CrashExit);

    const Json sim = Json::parse(readTextFile(folder.filePath(QStringLiteral("state/sim.json"))).toStdString(), nullptr, false);
    QVERIFY2(sim.is_object(), output.constData());
    const QRegularExpressionMatch display = QRegularExpression(QStringLiteral("display (\\d+)")).match(QString::fromUtf8(output));
    QVERIFY2(display.hasMatch(), output.constData());
    const QList<qint64> started = {display.captured(1).toLongLong(), sim.at("pid").get<qint64>(), sim.at("broker_pid").get<qint64>()};
    const QByteArray epmd = "ERL_EPMD_PORT=" + QByteArray::number(sim.at("epmd_port").get<int>());
    const auto running = [&] {
      QList<qint64> alive;
      for (const qint64 pid : started)
        if (LocalProcesses::isAlive(pid)) alive << pid;
      return alive + LocalProcesses::findByEnvironment(QStringLiteral("epmd"), epmd);
    };
    // The simulator stops its broker in order, which takes a few seconds.
    const bool gone = QTest::qWaitFor([&] { return running().isEmpty(); }, 90000);
    QStringList left;
    for (const qint64 pid : running()) {
      left << QString::number(pid);
      LocalProcesses::kill(pid);
    }
    QVERIFY2(gone, qPrintable(QStringLiteral("still running: ") + left.join(u' ')));
  }
};

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  if (const QString folder = qEnvironmentVariable(kDyingTestFolder); !folder.isEmpty()) return startAndDie(folder);
  TestProcessCleanup test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_process_cleanup.moc"

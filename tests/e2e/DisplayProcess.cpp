/*
 * Runs the display as a child process and follows it through its log file. start prepares the home
 * folder and the environment before launching, and the waits read the whole log again every 200 ms
 * until the text appears, the process ends or the time runs out. Destroying the object stops the
 * process.
 */
#include "tests/e2e/DisplayProcess.h"

#include "tests/common/ChildProcesses.h"
#include "tests/e2e/PosSimProcess.h"

#include <QDir>
#include <QElapsedTimer>
#include <QtTest>

DisplayProcess::DisplayProcess(QString home) : home_(std::move(home)) {}

DisplayProcess::~DisplayProcess() {
  stop();
}

bool DisplayProcess::start(const QString& deploymentSettings, const QStringList& arguments) {
  QDir().mkpath(home_);
  // The tests read the display's log file, which is written only with this switch on.
  QFile ini(QDir(home_).filePath(QStringLiteral("settings.ini")));
  // An existing settings file is left alone, so a second start in the same home keeps what is
  // stored there.
  if (!ini.exists()) {
    if (!ini.open(QIODevice::WriteOnly)) return false;
    ini.write("[General]\nServiceDebug.keyCachedLogsInFile=true\n");
    ini.close();
  }
  QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
  env.insert(QStringLiteral("GUEST_DISPLAY_HOME"), home_);
  env.insert(QStringLiteral("GUEST_DISPLAY_CONFIG"), deploymentSettings);
  env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
  env.insert(QStringLiteral("QT_QUICK_BACKEND"), QStringLiteral("software"));
  // Merged last, so a value from setEnvironment replaces a default of the same name.
  env.insert(environment_);
  process_.setProcessEnvironment(env);
  process_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
  endWithThisProcess(process_);
  process_.start(QStringLiteral(GUEST_DISPLAY_EXECUTABLE), arguments);
  // True means only that the process was launched; use waitForLog to learn that it has got
  // further.
  return process_.waitForStarted();
}

// The simulator must have written both files by now. The argument is the payload's text, not its
// path.
bool DisplayProcess::startPairedWith(const PosSimProcess& sim) {
  return start(sim.statePath(QStringLiteral("display-config.json")),
               {readTextFile(sim.statePath(QStringLiteral("launch-payload.json")))});
}

void DisplayProcess::stop() {
  stopProcess(process_);
}

QString DisplayProcess::log() const {
  return readTextFile(QDir(home_).filePath(QStringLiteral("documents/app_logs.txt")));
}

bool DisplayProcess::waitForLog(const QString& text, int times, int timeoutMs) const {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < timeoutMs) {
    // The log is checked before the process, so text left by a display that has already exited
    // still counts.
    if (log().count(text) >= times) return true;
    if (!isRunning()) return false;
    // qWait runs the event loop, through which QProcess notices that the child has exited.
    QTest::qWait(200);
  }
  return false;
}

bool DisplayProcess::waitForLogSince(const QDateTime& since, const QString& text, int timeoutMs) const {
  QElapsedTimer waited;
  waited.start();
  while (waited.elapsed() < timeoutMs) {
    for (const QString& line : log().split(u'\n')) {
      // The stamp takes 23 characters: 10 for the date, a space and 12 for the time. A line that
      // does not begin with one is skipped.
      const QDateTime at = QDateTime::fromString(line.left(23), QStringLiteral("yyyy-MM-dd HH:mm:ss.zzz"));
      if (at.isValid() && at >= since && line.contains(text)) return true;
    }
    if (!isRunning()) return false;
    QTest::qWait(200);
  }
  return false;
}

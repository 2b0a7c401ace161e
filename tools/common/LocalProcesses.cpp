/*
 * Checks, finds and stops processes by pid, and prepares a QProcess to run in its own session. On
 * Linux the answers come from /proc; other Unix systems probe with signal 0 and find nothing by
 * environment, and elsewhere no process counts as alive. kill() and terminate() send a signal and
 * then poll isAlive() until the process is gone or time runs out.
 */
#include "tools/common/LocalProcesses.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QThread>

#ifdef Q_OS_UNIX
#include <csignal>
#include <sys/types.h>
#include <unistd.h>
#endif
#ifdef Q_OS_LINUX
#include <sys/prctl.h>
#endif

namespace LocalProcesses {

void ownSessionEndingWithOwner(QProcess& process) {
#ifdef Q_OS_UNIX
  // Runs in the child between fork and exec: async-signal-safe calls only.
  process.setChildProcessModifier([] {
    ::setsid();
#ifdef Q_OS_LINUX
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
#endif
  });
#else
  Q_UNUSED(process);
#endif
}

#ifdef Q_OS_LINUX

namespace {

// An empty result also stands for a process that has ended or whose file may not be read; callers
// treat these alike.
QByteArray readProcFile(qint64 pid, const char* name) {
  QFile file(QStringLiteral("/proc/%1/%2").arg(pid).arg(QLatin1String(name)));
  if (!file.open(QIODevice::ReadOnly)) return {};
  return file.readAll();
}

}  // namespace

bool isAlive(qint64 pid) {
  if (pid <= 0) return false;
  const QByteArray stat = readProcFile(pid, "stat");
  if (stat.isEmpty()) return false;
  // "pid (comm) S ...": the state follows the last closing parenthesis.
  const qsizetype close = stat.lastIndexOf(')');
  // In "42 (a) b) S 1" the last parenthesis is at index 8, so the state is at 10. A first-match
  // search would stop inside the name.
  if (close < 0 || close + 2 >= stat.size()) return false;
  const char state = stat.at(close + 2);
  // A zombie has ended and only waits for its parent to collect it; counting it as alive would
  // keep the waiting loops below running.
  return state != 'Z' && state != 'X';
}

QList<qint64> findByEnvironment(const QString& program, const QByteArray& environmentEntry) {
  QList<qint64> found;
  const QStringList entries = QDir(QStringLiteral("/proc")).entryList(QDir::Dirs | QDir::NoDotAndDotDot);
  for (const QString& entry : entries) {
    bool isPid = false;
    const qint64 pid = entry.toLongLong(&isPid);
    if (!isPid || !isAlive(pid)) continue;
    const QByteArray commandLine = readProcFile(pid, "cmdline");
    const QByteArray executable = commandLine.left(commandLine.indexOf('\0'));
    if (QFileInfo(QString::fromLocal8Bit(executable)).fileName() != program) continue;
    // Entries are compared whole, so ERL_EPMD_PORT=4711 does not match a process with 47110.
    const QList<QByteArray> environment = readProcFile(pid, "environ").split('\0');
    if (environment.contains(environmentEntry)) found.append(pid);
  }
  return found;
}

#else

bool isAlive(qint64 pid) {
#ifdef Q_OS_UNIX
  // Signal 0 delivers nothing and only tests the pid. Zero and negative values address process
  // groups, hence the check before it.
  return pid > 0 && ::kill(static_cast<pid_t>(pid), 0) == 0;
#else
  Q_UNUSED(pid);
  return false;
#endif
}

QList<qint64> findByEnvironment(const QString&, const QByteArray&) {
  return {};
}

#endif

bool kill(qint64 pid) {
  if (!isAlive(pid)) return true;
#ifdef Q_OS_UNIX
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  QElapsedTimer timer;
  timer.start();
  while (isAlive(pid) && timer.elapsed() < 5000) QThread::msleep(50);
#endif
  return !isAlive(pid);
}

// May block for graceMs plus 5 seconds: the second wait covers the time the system needs to remove
// the process after SIGKILL.
bool terminate(qint64 pid, int graceMs) {
  if (!isAlive(pid)) return true;
#ifdef Q_OS_UNIX
  ::kill(static_cast<pid_t>(pid), SIGTERM);
  QElapsedTimer timer;
  timer.start();
  while (isAlive(pid) && timer.elapsed() < graceMs) QThread::msleep(50);
  if (!isAlive(pid)) return true;
  ::kill(static_cast<pid_t>(pid), SIGKILL);
  timer.restart();
  while (isAlive(pid) && timer.elapsed() < 5000) QThread::msleep(50);
#endif
  return !isAlive(pid);
}

}  // namespace LocalProcesses

#include "tests/common/ChildProcesses.h"

#include <QProcess>

#ifdef Q_OS_LINUX
#include <csignal>
#include <sys/prctl.h>
#include <unistd.h>
#endif

void endWithThisProcess(QProcess& process) {
#ifdef Q_OS_LINUX
  const pid_t test = ::getpid();
  // Runs in the child between fork and exec: async-signal-safe calls only.
  process.setChildProcessModifier([test] {
    ::prctl(PR_SET_PDEATHSIG, SIGTERM);
    // The test may have died before the line above took effect.
    if (::getppid() != test) ::_exit(1);
  });
#else
  Q_UNUSED(process);
#endif
}

#pragma once

class QProcess;

// Makes a process that a test starts end with the test, however the test ends: on Linux the
// child is sent SIGTERM when the test process dies (a failed check that aborts, a crash,
// ctest's kill at the time limit), so no simulator, broker or display outlives it and holds
// ctest's output open. The simulator stops its broker on SIGTERM. Call before start(), on the
// thread that lives as long as the test (the signal follows the thread that started the child).
void endWithThisProcess(QProcess& process);

#pragma once

#include <QList>
#include <QString>

class QProcess;

// Process helpers for tools that start servers of their own. They act on one pid at a
// time; nothing here ever signals processes by name.
namespace LocalProcesses {

// True while the process exists and is not a zombie.
bool isAlive(qint64 pid);

// Sends SIGTERM, waits up to graceMs, then SIGKILL. True when the process is gone.
bool terminate(qint64 pid, int graceMs);

// Sends SIGKILL, as a crash would, and waits until the process is gone.
bool kill(qint64 pid);

// Call before start(): the child runs in a session of its own, so a Ctrl-C meant for the
// terminal's foreground group does not reach it (its owner stops it, in order, by pid); and on
// Linux it is sent SIGTERM should its owner die without stopping it.
void ownSessionEndingWithOwner(QProcess& process);

// Processes whose program file name is exactly `program` and whose environment holds
// `environmentEntry` verbatim (for example "ERL_EPMD_PORT=4711").
QList<qint64> findByEnvironment(const QString& program, const QByteArray& environmentEntry);

}  // namespace LocalProcesses

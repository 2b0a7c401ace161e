#pragma once

#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>

class PosSimProcess;

// The display as a separate process, offscreen, with its own home folder; its log file is
// what the tests read.
class DisplayProcess {
 public:
  explicit DisplayProcess(QString home);
  ~DisplayProcess();

  bool start(const QString& deploymentSettings, const QStringList& arguments);
  // Started as the POS plugin starts it: the simulator's settings and its launch payload.
  bool startPairedWith(const PosSimProcess& sim);
  // A variable for the next start, over the defaults (QT_QPA_PLATFORM=xcb and DISPLAY for a
  // real window, GUEST_DISPLAY_SNAPSHOT...).
  void setEnvironment(const QString& name, const QString& value) { environment_.insert(name, value); }
  qint64 processId() const { return process_.processId(); }
  void stop();
  bool isRunning() const { return process_.state() == QProcess::Running; }

  QString log() const;
  // Waits until the log holds text at least `times` times.
  bool waitForLog(const QString& text, int times = 1, int timeoutMs = 90000) const;
  // Waits until a line written at `since` or later holds text (the log file is trimmed, so
  // counts of older lines are no guide).
  bool waitForLogSince(const QDateTime& since, const QString& text, int timeoutMs) const;

 private:
  QString home_;
  QProcessEnvironment environment_;
  QProcess process_;
};

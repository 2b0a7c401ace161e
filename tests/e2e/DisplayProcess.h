#pragma once

#include <QDateTime>
#include <QProcess>
#include <QString>
#include <QStringList>

// The display as a separate process, offscreen, with its own home folder; its log file is
// what the tests read.
class DisplayProcess {
 public:
  explicit DisplayProcess(QString home);
  ~DisplayProcess();

  // `environment` is added to the test's own (GUEST_DISPLAY_SNAPSHOT, for example).
  bool start(const QString& deploymentSettings, const QStringList& arguments, const QProcessEnvironment& environment = {});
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
  QProcess process_;
};

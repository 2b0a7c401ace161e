#pragma once

#include <QObject>
#include <memory>

// Turns the platform's stop requests (SIGINT, SIGTERM and SIGHUP; Ctrl-C, Ctrl-Break and
// console close on Windows) into a normal end of the event loop, so everything that is
// flushed or destroyed on the way out still is. Signals that would otherwise end the process
// without a word (SIGUSR1, SIGUSR2, SIGALRM, SIGPIPE) are logged and ignored. One instance at
// a time, owned by main().
class QuitSignals : public QObject {
  Q_OBJECT

 public:
  explicit QuitSignals(QObject* parent = nullptr);
  ~QuitSignals() override;

 private:
  struct Platform;
  std::unique_ptr<Platform> platform_;
};

#pragma once

#include <QString>
#include <memory>

class QLockFile;

// One running display per home: a lock file held for the life of the process. A lock left
// by a process that is gone (a crash, a power cut) is taken over; one held by a running
// process is not. The platform's own file lock, so it works wherever Qt runs.
class InstanceLock {
 public:
  explicit InstanceLock(QString path);
  ~InstanceLock();
  InstanceLock(const InstanceLock&) = delete;
  InstanceLock& operator=(const InstanceLock&) = delete;

  // True when this process now holds the lock.
  bool acquire();
  const QString& path() const { return path_; }
  // The process that holds it ("pid 1234"), when acquire() failed because one does.
  QString holder() const;
  // Why the lock could not be taken, when no running process holds it (permissions).
  QString error() const;

 private:
  QString path_;
  std::unique_ptr<QLockFile> file_;
};

#include "support/app/InstanceLock.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLockFile>

InstanceLock::InstanceLock(QString path) : path_(std::move(path)), file_(std::make_unique<QLockFile>(path_)) {
  // Only a dead holder makes the lock stale, never its age: a display runs for weeks.
  file_->setStaleLockTime(0);
}

InstanceLock::~InstanceLock() = default;

bool InstanceLock::acquire() {
  if (file_->isLocked()) return true;
  QDir().mkpath(QFileInfo(path_).absolutePath());
  if (!file_->tryLock(0)) return false;
  // It names this process and machine: the user's own, like every per-user file.
  QFile::setPermissions(path_, QFileDevice::ReadOwner | QFileDevice::WriteOwner);
  return true;
}

QString InstanceLock::holder() const {
  if (file_->error() != QLockFile::LockFailedError) return QString();
  qint64 pid = 0;
  QString host;
  QString app;
  if (!file_->getLockInfo(&pid, &host, &app)) return QStringLiteral("another process");
  return QStringLiteral("pid %1").arg(pid);
}

QString InstanceLock::error() const {
  switch (file_->error()) {
    case QLockFile::NoError: return QString();
    case QLockFile::LockFailedError: return QStringLiteral("held by ") + holder();
    case QLockFile::PermissionError: return QStringLiteral("no permission to create ") + path_;
    case QLockFile::UnknownError: break;
  }
  return QStringLiteral("cannot create ") + path_;
}

/*
 * Creates folders and files with owner-only permissions and narrows existing ones that group or
 * others can reach. Both ensure functions look at what is at the path, create it if missing, and
 * tolerate another process creating it in between. The reason pointer may be null and is written
 * only on failure.
 */
#include "support/utils/PrivatePaths.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace {

constexpr QFileDevice::Permissions kOwnerFile = QFileDevice::ReadOwner | QFileDevice::WriteOwner;
constexpr QFileDevice::Permissions kOwnerDir = kOwnerFile | QFileDevice::ExeOwner;
constexpr QFileDevice::Permissions kOthers = QFileDevice::ReadGroup | QFileDevice::WriteGroup | QFileDevice::ExeGroup |
                                             QFileDevice::ReadOther | QFileDevice::WriteOther | QFileDevice::ExeOther;

void setReason(QString* reason, const QString& text) {
  if (reason) *reason = text;
}

}  // namespace

bool PrivatePaths::isOpenToOthers(const QString& path) {
  const QFileInfo info(path);
  return info.exists() && (info.permissions() & kOthers);
}

bool PrivatePaths::ensureDir(const QString& path, QString* reason, bool narrowExisting) {
  if (path.isEmpty()) {
    setReason(reason, QStringLiteral("no folder given"));
    return false;
  }
  const QFileInfo info(path);
  if (info.exists() && !info.isDir()) {
    setReason(reason, QStringLiteral("a file is in the way"));
    return false;
  }
  const bool existed = info.exists();
  if (!existed) {
    // Missing parents get default permissions; only the last folder is created with the owner-only
    // mode.
    const QString parent = info.absolutePath();
    if (!QDir().mkpath(parent)) {
      setReason(reason, QStringLiteral("the folder [%1] cannot be created").arg(parent));
      return false;
    }
    // mkdir also fails when the folder has appeared since the check, which counts as success.
    if (!QDir().mkdir(path, kOwnerDir) && !QFileInfo(path).isDir()) {
      setReason(reason, QFileInfo(parent).isWritable() ? QStringLiteral("the folder cannot be created")
                                                       : QStringLiteral("no permission to write in [%1]").arg(parent));
      return false;
    }
  }
  // An existing folder keeps its permissions unless the caller asked for narrowing, as it may be
  // shared on purpose.
  if ((!existed || narrowExisting) && isOpenToOthers(path)) QFile::setPermissions(path, kOwnerDir);
  if (!QFileInfo(path).isWritable()) {
    setReason(reason, QStringLiteral("no permission to write"));
    return false;
  }
  return true;
}

bool PrivatePaths::ensureFile(const QString& path, QString* reason) {
  const QFileInfo info(path);
  if (info.isDir()) {
    setReason(reason, QStringLiteral("it is a folder"));
    return false;
  }
  if (!info.exists()) {
    QFile file(path);
    // NewOnly refuses an existing file, where WriteOnly alone would empty it. A file that appeared
    // meanwhile therefore keeps its content and is accepted.
    if (!file.open(QIODevice::WriteOnly | QIODevice::NewOnly, kOwnerFile) && !QFileInfo::exists(path)) {
      setReason(reason, file.errorString());
      return false;
    }
    return true;
  }
  if (isOpenToOthers(path) && !QFile::setPermissions(path, kOwnerFile)) {
    setReason(reason, QStringLiteral("its permissions cannot be narrowed"));
    return false;
  }
  return true;
}

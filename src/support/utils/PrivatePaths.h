#pragma once

#include <QString>

// Per-user state (pairing, token key, log) is readable by its owner only: folders 0700,
// files 0600, whatever the umask. On Windows the per-user folders are private already and
// these only create what is missing.
class PrivatePaths {
 public:
  // Creates the folder (and its parents) when missing; the folder itself gets 0700. With
  // narrowExisting, an existing folder open to others is narrowed to 0700 too: only for
  // folders of the display's own (keys, documents), never for one the user named, which
  // may be shared. On failure gives false and the reason.
  static bool ensureDir(const QString& path, QString* reason = nullptr, bool narrowExisting = false);
  // Creates an empty file with 0600 when missing, and narrows an existing one to 0600.
  static bool ensureFile(const QString& path, QString* reason = nullptr);
  // Whether group or others may read, write or enter the path (false when it is missing).
  static bool isOpenToOthers(const QString& path);
};

#pragma once

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// Per-user protection of a secret kept on disk (the token data): protect before writing,
// unprotect after reading. The protected form is printable text.
class DataProtection {
 public:
  virtual ~DataProtection() = default;

  // The protected text, or none when protection is impossible (the caller then stores nothing).
  virtual std::optional<QString> protect(const QByteArray& plain) = 0;
  // The plain bytes, or none when the text was not protected by this user on this machine
  // or was altered.
  virtual std::optional<QByteArray> unprotect(const QString& protectedText) = 0;
  // Where the protection keeps its key, for messages; empty when the platform keeps it.
  virtual QString keyLocation() const { return {}; }

  // DPAPI on Windows; elsewhere libsodium sealing with a per-user key file in keysDir.
  static std::unique_ptr<DataProtection> platformDefault();
};

#pragma once

#include "support/libs/protection/DataProtection.h"

// Seals with crypto_secretbox (XSalsa20-Poly1305) under a random 32-byte key that is kept
// in a file readable only by the user (0600, folder 0700). Text form:
// "sodium1:" + base64(nonce + sealed bytes).
class SodiumDataProtection : public DataProtection {
 public:
  explicit SodiumDataProtection(QString keyFile);

  std::optional<QString> protect(const QByteArray& plain) override;
  std::optional<QByteArray> unprotect(const QString& protectedText) override;
  QString keyLocation() const override { return keyFile_; }

  static QString defaultKeyFile();

 private:
  // The key, created on first use when createIfMissing is set.
  std::optional<QByteArray> key(bool createIfMissing);

  QString keyFile_;
};

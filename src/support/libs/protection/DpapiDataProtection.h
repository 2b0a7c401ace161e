#pragma once

#include "support/libs/protection/DataProtection.h"

#ifdef _WIN32

// Windows per-user data protection (CryptProtectData). Text form: "dpapi1:" + base64.
class DpapiDataProtection : public DataProtection {
 public:
  std::optional<QString> protect(const QByteArray& plain) override;
  std::optional<QByteArray> unprotect(const QString& protectedText) override;
};

#endif

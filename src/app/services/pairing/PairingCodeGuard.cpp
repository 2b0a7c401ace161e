/*
 * Turns wrong codes and the service's throttling into locks on one shared FailureLockout, and
 * remembers which of the two came last so that the reason can be told.
 */
#include "app/services/pairing/PairingCodeGuard.h"

#include "branding/config/SettingsKeys.h"
#include "support/libs/logger/Log.h"

#include <algorithm>

PairingCodeGuard::PairingCodeGuard(Clock& clock, ToolsStorage* storage)
    : lockout_(clock, kMaxFailures, kLockout, storage, QString::fromLatin1(SettingsKeys::pairingCodeLockout.name)) {}

bool PairingCodeGuard::wrongCode() {
  // Below the limit the reason stays as it was; it changes only together with a lock.
  if (!lockout_.fail()) return false;
  reason_ = Reason::WrongCodes;
  logE(QStringLiteral("Ввод кода привязки заблокирован на [%1] сек после [%2] неверных кодов подряд")
           .arg(kLockout.count())
           .arg(kMaxFailures));
  return true;
}

void PairingCodeGuard::serverThrottled(const std::optional<QString>& retryAfter) {
  const std::chrono::seconds wait = serverWait(retryAfter);
  lockout_.lockFor(wait);
  reason_ = Reason::Server;
  logE(QStringLiteral("Сервис привязки ограничил попытки, ввод кода закрыт на [%1] сек").arg(wait.count()));
}

std::chrono::seconds PairingCodeGuard::serverWait(const std::optional<QString>& retryAfter) {
  if (!retryAfter) return kLockout;
  bool ok = false;
  const qlonglong seconds = retryAfter->trimmed().toLongLong(&ok);
  if (!ok || seconds < 0) return kLockout;
  // "0" waits 1 s and "7200" waits 3600 s; a negative number has already fallen back to 30 s
  // above.
  return std::chrono::seconds(std::clamp<qlonglong>(seconds, 1, kMaxServerWait.count()));
}

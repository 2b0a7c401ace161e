#include "app/services/SettingsPinGuard.h"

#include "app/services/ServiceTerminals.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"

SettingsPinGuard::Outcome SettingsPinGuard::check(const QString& entered) {
  if (isLocked()) return Outcome::Locked;
  lockedUntil_.reset();
  const QString expected = di<ServiceTerminals>().getSettingsPin();
  const bool complete = entered.size() == kPinLength;
  if (complete && sameText(entered, expected)) {
    failures_ = 0;
    return Outcome::Accepted;
  }
  // Fewer digits can never be right and tell a guesser nothing: only full PINs count.
  if (!complete) return Outcome::Rejected;
  if (++failures_ < kMaxFailures) return Outcome::Rejected;
  failures_ = 0;
  lockedUntil_ = clock_.now().addSecs(kLockout.count());
  logE(QStringLiteral("Ввод пинкода заблокирован на [%1] сек после [%2] неверных попыток подряд")
           .arg(kLockout.count())
           .arg(kMaxFailures));
  return Outcome::Locked;
}

bool SettingsPinGuard::isLocked() const {
  return lockedUntil_ && clock_.now() < *lockedUntil_;
}

int SettingsPinGuard::remainingSeconds() const {
  if (!isLocked()) return 0;
  const qint64 ms = clock_.now().msecsTo(*lockedUntil_);
  return static_cast<int>((ms + 999) / 1000);
}

// Compares every character whatever the first difference, so the time taken does not
// tell how many leading digits were right.
bool SettingsPinGuard::sameText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  char16_t difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i) difference |= a.at(i).unicode() ^ b.at(i).unicode();
  return difference == 0;
}

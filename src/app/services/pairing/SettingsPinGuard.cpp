#include "app/services/pairing/SettingsPinGuard.h"

#include "app/services/link/ServiceTerminals.h"
#include "branding/config/SettingsKeys.h"
#include "branding/translate/AppTranslates.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"

SettingsPinGuard::SettingsPinGuard(Clock& clock, ToolsStorage* storage)
    : lockout_(clock, kMaxFailures, kLockout, storage, QString::fromLatin1(SettingsKeys::settingsPinLockout.name)) {}

SettingsPinGuard::Access SettingsPinGuard::access() const {
  const std::optional<QString> pin = di<ServiceTerminals>().getSettingsPin();
  if (!pin) return Access::Refused;
  return pin->isEmpty() ? Access::Open : Access::AskPin;
}

QString SettingsPinGuard::missingPinNotice() {
  return Translates::toString(AppTranslates::settingsPinMissing);
}

SettingsPinGuard::Outcome SettingsPinGuard::check(const QString& entered) {
  if (isLocked()) return Outcome::Locked;
  const std::optional<QString> expected = di<ServiceTerminals>().getSettingsPin();
  const bool complete = entered.size() == kPinLength;
  if (complete && expected && sameText(entered, *expected)) {
    lockout_.succeed();
    return Outcome::Accepted;
  }
  // Fewer digits can never be right and tell a guesser nothing: only full PINs count.
  if (!complete) return Outcome::Rejected;
  if (!lockout_.fail()) return Outcome::Rejected;
  logE(QStringLiteral("Ввод пинкода заблокирован на [%1] сек после [%2] неверных попыток подряд")
           .arg(kLockout.count())
           .arg(kMaxFailures));
  return Outcome::Locked;
}

// Compares every character whatever the first difference, so the time taken does not
// tell how many leading digits were right.
bool SettingsPinGuard::sameText(const QString& a, const QString& b) {
  if (a.size() != b.size()) return false;
  char16_t difference = 0;
  for (qsizetype i = 0; i < a.size(); ++i) difference |= a.at(i).unicode() ^ b.at(i).unicode();
  return difference == 0;
}

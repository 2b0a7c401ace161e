/*
 * Keeps a failure count and a steady-clock deadline, and writes both to the store after each
 * change. fail() and lockFor() both set the deadline through lock(). Nothing runs when a lock
 * ends: isLocked() compares the deadline with the clock on each call, so a past deadline simply
 * stops counting. The constructor reads the stored state back, which lets a lock continue after a
 * restart.
 */
#include "app/services/pairing/FailureLockout.h"

#include "support/tools/ToolsStorage.h"

#include <QStringList>
#include <algorithm>

namespace {

qint64 steadyMs(SteadyTime time) {
  return std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count();
}

}  // namespace

FailureLockout::FailureLockout(Clock& clock, int maxFailures, std::chrono::seconds lockout, ToolsStorage* storage,
                               QString storageKey)
    : clock_(clock), maxFailures_(maxFailures), lockout_(lockout), storage_(storage), storageKey_(std::move(storageKey)) {
  if (storage_ && !storageKey_.isEmpty()) restore(storage_->getString(storageKey_));
}

bool FailureLockout::isLocked() const {
  return lockedUntil_ && clock_.steadyNow() < *lockedUntil_;
}

int FailureLockout::remainingSeconds() const {
  if (!isLocked()) return 0;
  const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(*lockedUntil_ - clock_.steadyNow()).count();
  // Rounds up so that a running lock never shows 0: 1 ms left gives 1, 1001 ms gives 2.
  return static_cast<int>((ms + 999) / 1000);
}

bool FailureLockout::fail() {
  if (++failures_ < maxFailures_) {
    save();
    return false;
  }
  // Zeroed before lock(), which saves: the stored lock then carries a fresh count for the time
  // after it.
  failures_ = 0;
  lock(lockout_);
  return true;
}

void FailureLockout::succeed() {
  // Skips a needless write. A running lock is not lifted by a success.
  if (failures_ == 0) return;
  failures_ = 0;
  save();
}

void FailureLockout::lockFor(std::chrono::seconds duration) {
  const SteadyTime until = clock_.steadyNow() + duration;
  // With 20 s left, a request for 10 s changes nothing and one for 60 s replaces the deadline.
  if (!isLocked() || *lockedUntil_ < until) lock(duration);
}

void FailureLockout::lock(std::chrono::seconds duration) {
  lockedUntil_ = clock_.steadyNow() + duration;
  lockedFor_ = duration;
  save();
}

QString FailureLockout::stored() const {
  if (!isLocked()) return QString::number(failures_);
  const qint64 leftMs = std::chrono::duration_cast<std::chrono::milliseconds>(*lockedUntil_ - clock_.steadyNow()).count();
  // The wall deadline is the wall time now plus what is left on the steady clock, so both name the
  // same moment.
  return QStringLiteral("%1 %2 %3 %4")
      .arg(failures_)
      .arg(steadyMs(*lockedUntil_))
      .arg(clock_.now().toMSecsSinceEpoch() + leftMs)
      .arg(lockedFor_.count());
}

void FailureLockout::restore(const QString& stored) {
  const QStringList fields = stored.split(u' ', Qt::SkipEmptyParts);
  bool ok = false;
  const int failures = fields.value(0).toInt(&ok);
  if (!ok) return;
  // Capped one below the limit, so that the next failure still locks: with a limit of 5, a stored
  // 9 becomes 4.
  failures_ = std::clamp(failures, 0, maxFailures_ - 1);
  if (fields.size() != 4) return;
  bool steadyOk = false, wallOk = false, durationOk = false;
  const qint64 untilSteady = fields.at(1).toLongLong(&steadyOk);
  const qint64 untilWall = fields.at(2).toLongLong(&wallOk);
  const qint64 duration = fields.at(3).toLongLong(&durationOk);
  if (!steadyOk || !wallOk || !durationOk || duration <= 0) return;
  const qint64 durationMs = duration * 1000;
  // For a 30 s lock ending at steady 1,030,000 ms, a clock restarted at 5,000 ms gives 1,025,000
  // ms left, far above 30,000, so the wall deadline decides.
  qint64 leftMs = untilSteady - steadyMs(clock_.steadyNow());
  // More left than the whole lock: the steady clock started again (a reboot).
  if (leftMs > durationMs) leftMs = std::clamp<qint64>(untilWall - clock_.now().toMSecsSinceEpoch(), 0, durationMs);
  if (leftMs <= 0) return;
  lockedUntil_ = clock_.steadyNow() + std::chrono::milliseconds(leftMs);
  lockedFor_ = std::chrono::seconds(duration);
}

void FailureLockout::save() const {
  if (storage_ && !storageKey_.isEmpty()) storage_->putString(storageKey_, stored());
}

// The guessing limit of the settings PIN and the pairing code: spans on the steady clock, and
// a lock that a restart does not lift.
#include "tests/common/TestSupport.h"

#include "app/services/pairing/FailureLockout.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/ManualClock.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

constexpr int kMaxFailures = 5;
constexpr std::chrono::seconds kLockout{30};
const QString kKey = QStringLiteral("Test.keyLockout");

void failUntilLocked(FailureLockout& lockout) {
  for (int i = 0; i < kMaxFailures; ++i) lockout.fail();
}

}  // namespace

class TestFailureLockout : public QObject {
  Q_OBJECT

 private slots:
  // After the lock starts: how far the wall clock steps, how much steady time passes, and
  // whether the display restarts in between (same boot). The lock lasts its 30 s, no more,
  // no less.
  void lockLastsItsSpan_data() {
    QTest::addColumn<int>("wallStepSeconds");
    QTest::addColumn<int>("elapsedSeconds");
    QTest::addColumn<bool>("restart");
    QTest::addColumn<int>("remaining");
    QTest::newRow("no step") << 0 << 10 << false << 20;
    QTest::newRow("set back an hour") << -3600 << 10 << false << 20;
    QTest::newRow("set back an hour, after 30 s") << -3600 << 30 << false << 0;
    QTest::newRow("set forward an hour") << 3600 << 10 << false << 20;
    QTest::newRow("restart") << 0 << 10 << true << 20;
    QTest::newRow("restart after the lock") << 0 << 31 << true << 0;
    QTest::newRow("restart, set back an hour") << -3600 << 10 << true << 20;
    QTest::newRow("restart, set forward an hour") << 3600 << 10 << true << 20;
  }
  void lockLastsItsSpan() {
    QFETCH(int, wallStepSeconds);
    QFETCH(int, elapsedSeconds);
    QFETCH(bool, restart);
    QFETCH(int, remaining);
    TestHome home;
    ToolsStorage storage;
    storage.init(home.path() + QStringLiteral("/settings.ini"));
    auto clock = std::make_shared<ManualClock>();
    auto lockout = std::make_unique<FailureLockout>(*clock, kMaxFailures, kLockout, &storage, kKey);
    failUntilLocked(*lockout);
    QVERIFY(lockout->isLocked());
    clock->stepWall(std::chrono::seconds(wallStepSeconds));
    clock->advance(std::chrono::seconds(elapsedSeconds));
    if (restart) lockout = std::make_unique<FailureLockout>(*clock, kMaxFailures, kLockout, &storage, kKey);
    QCOMPARE(lockout->remainingSeconds(), remaining);
    QCOMPARE(lockout->isLocked(), remaining > 0);
  }

  // After a reboot the steady clock starts again: the wall clock tells what is left, but
  // never more than the lock's own length.
  void aRebootFallsBackToTheWallClockCapped_data() {
    QTest::addColumn<qint64>("wallUntilFromNowMs");
    QTest::addColumn<int>("remaining");
    QTest::newRow("ten seconds left") << qint64(10000) << 10;
    QTest::newRow("over") << qint64(-5000) << 0;
    QTest::newRow("clock set back since") << qint64(3600000) << 30;
  }
  void aRebootFallsBackToTheWallClockCapped() {
    QFETCH(qint64, wallUntilFromNowMs);
    QFETCH(int, remaining);
    ManualClock clock;
    FailureLockout lockout(clock, kMaxFailures, kLockout);
    // Locked until far ahead on a steady clock that started later than this one's now.
    const qint64 steadyMs = std::chrono::duration_cast<std::chrono::milliseconds>(clock.steadyNow().time_since_epoch()).count();
    lockout.restore(QStringLiteral("0 %1 %2 30").arg(steadyMs + 10'000'000).arg(clock.now().toMSecsSinceEpoch() + wallUntilFromNowMs));
    QCOMPARE(lockout.remainingSeconds(), remaining);
  }

  // Wrong attempts in a row survive a restart too, so restarting gives no fresh five; a
  // right one starts the count again.
  void theCountSurvivesARestart() {
    TestHome home;
    ToolsStorage storage;
    storage.init(home.path() + QStringLiteral("/settings.ini"));
    ManualClock clock;
    {
      FailureLockout lockout(clock, kMaxFailures, kLockout, &storage, kKey);
      for (int i = 0; i < kMaxFailures - 1; ++i) lockout.fail();
    }
    {
      FailureLockout lockout(clock, kMaxFailures, kLockout, &storage, kKey);
      QCOMPARE(lockout.failures(), kMaxFailures - 1);
      QVERIFY(lockout.fail());
      lockout.succeed();
    }
    FailureLockout lockout(clock, kMaxFailures, kLockout, &storage, kKey);
    QCOMPARE(lockout.failures(), 0);
    QVERIFY(lockout.isLocked());
    for (const QString& junk : {QStringLiteral("x"), QStringLiteral("3 a b c"), QStringLiteral("99")}) {
      FailureLockout restored(clock, kMaxFailures, kLockout);
      restored.restore(junk);
      QVERIFY(!restored.isLocked());
      QVERIFY(restored.failures() < kMaxFailures);
    }
  }
};

QTEST_GUILESS_MAIN(TestFailureLockout)
#include "test_failure_lockout.moc"

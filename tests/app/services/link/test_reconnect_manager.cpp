/*
 * Drives a ServiceReconnectManager through debounce, queued repeats, back-off, the step timeout
 * and disposal on a ManualClock, so that minutes of waiting take no real time. Scripted supplies
 * the reconnect steps as futures that succeed, fail or hang by flag, and it records the source
 * label once the subscribe step is reached. Before each test init builds a manager over the shared
 * script and clock; the test then flips flags, advances the clock and reads the runs, the
 * manager's state and the captured log.
 */
#include "tests/common/TestSupport.h"
#include "support/app/Registry.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "support/utils/ManualClock.h"

#include <QtTest>

using namespace std::chrono_literals;
using Done = ServiceReconnectManager::Done;

namespace {

// A full reconnect whose connect step fails while `failing` is set and never answers
// while `hanging` is set.
struct Scripted {
  // Filled by the subscribe step, so a run that fails or hangs in connect leaves no entry here.
  QStringList runs;
  bool failing = false;
  bool hanging = false;
  bool reconnectRunning = false;
  // The unanswered connect calls, oldest first, kept so that a test can answer one late.
  std::vector<Promise<Done>> pending;

  // The lambdas hold this object's address and read the flags at call time. A test may therefore
  // flip a flag after handing the steps over, but the object must stay in place while a manager
  // uses them.
  ServiceReconnectManager::Steps steps() {
    ServiceReconnectManager::Steps s;
    s.stopListen = [] { return Future<Done>::ofValue({}); };
    s.sendConnect = [this] {
      // Checked before failing, so with both flags set the step hangs.
      if (hanging) {
        pending.emplace_back();
        return pending.back().future();
      }
      if (failing) return Future<Done>::ofError(std::make_exception_ptr(std::runtime_error("broker down")));
      return Future<Done>::ofValue({});
    };
    s.sendSubscribe = [this](const QString& source) {
      runs << source;
      return Future<bool>::ofValue(true);
    };
    s.isPaired = [] { return true; };
    s.reportRunning = [this](bool running) { reconnectRunning = running; };
    return s;
  }
};

}  // namespace

class TestReconnectManager : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<ServiceReconnectManager> manager_;
  Scripted script_;

 private slots:
  void init() {
    home_ = std::make_unique<TestHome>();
    clock_ = std::make_shared<ManualClock>();
    Registry::instance().registerSingleton<ServiceConnectionHealth>(std::make_shared<ServiceConnectionHealth>(*clock_));
    // Assigned in place, which resets flags and runs but keeps the address that the steps below
    // capture.
    script_ = Scripted{};
    manager_ = std::make_unique<ServiceReconnectManager>(script_.steps(), *clock_);
    // The nominal schedule; the spread has its own test.
    manager_->setSpreadSource([] { return 0.5; });
  }
  void cleanup() {
    // The manager goes first, while the clock and the test home it was built over still exist.
    manager_.reset();
    home_.reset();
  }

  // Each request restarts the two second wait: with requests at 0, 500 and 1000 ms the run comes
  // at 3000 ms. A wait counted from the first request would already have fired by the check at
  // 2999 ms.
  void requestsWithinTwoSecondsMakeOneRunWithTheLastLabel() {
    manager_->requestFullReconnect("a");
    clock_->advance(500ms);
    manager_->requestFullReconnect("b");
    clock_->advance(500ms);
    manager_->requestFullReconnect("rabbit_consumer_done");
    clock_->advance(1999ms);
    QVERIFY(script_.runs.isEmpty());
    clock_->advance(1ms);
    QCOMPARE(script_.runs, QStringList{"rabbit_consumer_done"});
    QVERIFY(!script_.reconnectRunning);
  }

  void aRequestDuringARunQueuesExactlyOneRepeat() {
    script_.hanging = true;
    manager_->runFullReconnect("first");
    QVERIFY(manager_->isRunning());
    QVERIFY(script_.reconnectRunning);
    manager_->runFullReconnect("second");
    manager_->runFullReconnect("third");
    QVERIFY(manager_->isRepeatQueued());
    // Cleared before the first run is answered, so that the repeat's connect succeeds and its
    // label reaches runs.
    script_.hanging = false;
    script_.pending.front().resolve({});
    QCOMPARE(script_.runs, QStringList{"first"});
    clock_->advance(2s);
    QCOMPARE(script_.runs, QStringList({"first", "third"}));
    // Far longer than the two second delay of a repeat, so a second queued one would show up as a
    // third run.
    clock_->advance(60s);
    QCOMPARE(script_.runs.size(), 2);
  }

  void failedRunsBackOffAndASuccessResetsTheAttempt() {
    script_.failing = true;
    manager_->runFullReconnect("x");
    // The waits 2 + 4 + 8 + 16 + 32 + 60 + 60 add up to 182 s, so the eighth failure falls exactly
    // at the end of this step and logs the third 60.
    clock_->advance(182s);
    QList<int> delays;
    static const QRegularExpression delay(QStringLiteral("планируем повтор attempt\\[\\d+\\] delaySec\\[(\\d+)\\]"));
    for (const QString& line : home_->log->lines) {
      const auto match = delay.match(line);
      if (match.hasMatch()) delays << match.captured(1).toInt();
    }
    QCOMPARE(delays, QList<int>({2, 4, 8, 16, 32, 60, 60, 60}));
    script_.failing = false;
    clock_->advance(60s);
    QCOMPARE(manager_->attempt(), 0);
    // The eight failed runs stopped at connect; only the successful one got as far as subscribing.
    QCOMPARE(script_.runs.size(), 1);
    QVERIFY(home_->log->contains("ServiceReconnectManager[x]: полный реконнект успешен"));
    script_.failing = true;
    manager_->runFullReconnect("y");
    QCOMPARE(manager_->attempt(), 1);
    QVERIFY(home_->log->contains("ServiceReconnectManager[y]: планируем повтор attempt[1] delaySec[2]"));
  }

  // Full reconnects that keep failing (a queue deleted on the broker) alert once they have
  // failed for an hour on the steady clock, whatever the wall clock does; a success ends it.
  void failingReconnectsAlertAfterAnHour_data() {
    QTest::addColumn<int>("stepMinutes");
    QTest::newRow("steady wall clock") << 0;
    QTest::newRow("set back an hour") << -60;
    QTest::newRow("set forward 61 minutes") << 61;
  }
  void failingReconnectsAlertAfterAnHour() {
    QFETCH(int, stepMinutes);
    int alerts = 0;
    // The manager already has the script's steps; this copy adds the alert callback and replaces
    // them.
    ServiceReconnectManager::Steps steps = script_.steps();
    steps.alertLastingFailure = [&alerts](std::exception_ptr) { ++alerts; };
    manager_->setSteps(steps);
    script_.failing = true;
    manager_->runFullReconnect("rabbit_consumer_done");
    // Stepped after the first failure, so the span being measured has already begun.
    clock_->stepWall(std::chrono::minutes(stepMinutes));
    clock_->advance(59min);
    QCOMPARE(alerts, 0);
    // After 182 s of growing waits the retries come every 60 s, so the first one past the hour
    // lands at 3602 s, inside these two minutes.
    clock_->advance(2min);
    QVERIFY(alerts >= 1);
    QVERIFY(manager_->failingFor() >= 60min);
    script_.failing = false;
    // Longer than the 60 s cap, so at least one retry runs and succeeds.
    clock_->advance(2min);
    QCOMPARE(manager_->failingFor(), 0min);
  }

  // The unit runs from 0 to 1 and scales the step from 0.75 to 1.25: 60 s becomes 45 s at 0 and 75
  // s at 1. A unit of -2 counts as 0, so 4 s becomes 3 s.
  void retriesAreSpreadAroundEachStep_data() {
    QTest::addColumn<int>("stepSeconds");
    QTest::addColumn<double>("unit");
    QTest::addColumn<int>("waitMs");
    QTest::newRow("first step, earliest") << 2 << 0.0 << 1500;
    QTest::newRow("first step, middle") << 2 << 0.5 << 2000;
    QTest::newRow("first step, latest") << 2 << 1.0 << 2500;
    QTest::newRow("cap, earliest") << 60 << 0.0 << 45000;
    QTest::newRow("cap, latest") << 60 << 1.0 << 75000;
    QTest::newRow("out of range is clamped") << 4 << -2.0 << 3000;
  }

  // The armed timer waits the spread time; the log keeps the step and says the wait.
  void retriesAreSpreadAroundEachStep() {
    QFETCH(int, stepSeconds);
    QFETCH(double, unit);
    QFETCH(int, waitMs);
    QCOMPARE(ServiceReconnectManager::spreadDelay(std::chrono::seconds(stepSeconds), unit).count(), waitMs);
    // A first failure is always given the 2 s step, so only those rows can be followed through the
    // real timer.
    if (stepSeconds != 2) return;
    manager_->setSpreadSource([unit] { return unit; });
    script_.failing = true;
    manager_->runFullReconnect("s");
    QVERIFY(home_->log->contains(QStringLiteral("планируем повтор attempt[1] delaySec[2] waitMs[%1]").arg(waitMs)));
    clock_->advance(std::chrono::milliseconds(waitMs - 1));
    QVERIFY(manager_->isRetryPending());
    clock_->advance(1ms);
    QVERIFY(home_->log->contains(QStringLiteral("планируем повтор attempt[2] delaySec[4]")));
  }

  void aHangingStepTimesOutAfter45Seconds() {
    script_.hanging = true;
    manager_->runFullReconnect("t");
    // The stop step answers at once, so the whole 45 s belong to the connect step.
    clock_->advance(44s);
    QVERIFY(manager_->isRunning());
    clock_->advance(1s);
    QVERIFY(!manager_->isRunning());
    QVERIFY(home_->log->contains("ServiceReconnectManager[t]: таймаут шага[sendConnect]"));
    // A timeout counts as a failed run and arms a retry like any other failure.
    QVERIFY(manager_->isRetryPending());
    // The late answer of the abandoned step changes nothing.
    script_.pending.front().resolve({});
    QVERIFY(!manager_->isRunning());
  }

  void cancelPendingKeepsTheAttemptAndDisposeStopsEverything() {
    script_.failing = true;
    manager_->runFullReconnect("x");
    // The failed run has armed a retry and raised the attempt to 1; cancelling drops the retry
    // alone.
    manager_->cancelPending();
    QVERIFY(!manager_->isRetryPending());
    QCOMPARE(manager_->attempt(), 1);
    manager_->onDispose();
    manager_->requestFullReconnect("y");
    clock_->advance(10min);
    QVERIFY(script_.runs.isEmpty());
  }
};

// Runs under a QCoreApplication, without a GUI. The moc file is included below because the
// Q_OBJECT class is defined in a .cpp.
QTEST_GUILESS_MAIN(TestReconnectManager)
#include "test_reconnect_manager.moc"

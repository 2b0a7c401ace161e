/*
 * Runs tables of context arrivals through the ordering rules and checks at each step whether the
 * context is applied. Every row starts with a fresh ordering; a step moves two simulated clocks,
 * asks for a decision and hands the time back only if the context was accepted, so a refused time
 * is never stored as the last applied one.
 */
#include "tests/common/TestSupport.h"

#include "app/services/link/ContextOrdering.h"

#include <QtTest>

using namespace std::chrono;

namespace {

// One context: when it arrives (seconds of the display's steady clock), how far the
// display's own clock has been set meanwhile, its created_at (seconds from the start, by
// the POS clock; none for a context without one) and whether it is applied.
struct Step {
  int arrives;
  std::optional<int> createdAt;
  bool applied;
  int displayClockShift = 0;
};
using Steps = std::vector<Step>;

const Instant kStart = sys_days(year(2026) / May / 1) + hours(12);

}  // namespace

Q_DECLARE_METATYPE(Steps)

class TestContextOrdering : public QObject {
  Q_OBJECT

 private slots:
  void contextsInTheOrderOfTheirTime_data() {
    QTest::addColumn<Steps>("steps");
    QTest::newRow("in order, slightly unsorted, then 15 s older") << Steps{{0, 0, true}, {0, -5, true}, {0, -20, false}};
    QTest::newRow("more than 300 s ahead") << Steps{{0, 0, true}, {1, 3600, false}, {2, 2, true}};
    QTest::newRow("290 s ahead holds nothing back") << Steps{{0, 290, true}, {1, 1, true}, {2, 2, true}, {3, -30, false}};
    // Stamps stay 60 s behind arrival. After 11 s of keeping that pace (-59 at 1, -48 at 12) they
    // are accepted, and -60 is then too old against -47.
    QTest::newRow("POS clock set back 60 s") << Steps{{0, 0, true},   {1, -59, false}, {5, -55, false},
                                                         {12, -48, true}, {13, -47, true}, {14, -60, false}};
    QTest::newRow("an hour old after a reconnect")
        << Steps{{0, 0, true}, {38, -3600, false}, {39, 39, true}, {50, -3590, false}};
    // From 20 to 31 the stamps advance by only 1 s, so they do not keep pace like a clock set
    // back.
    QTest::newRow("a burst of stale deliveries")
        << Steps{{0, 0, true}, {20, -3600, false}, {20, -3599, false}, {31, -3598, false}, {32, -3597, false}};
    QTest::newRow("without created_at") << Steps{{0, 0, true}, {1, std::nullopt, true}, {2, -3600, true}};
    // The display now reads -3599, so the stored time 0 lies 3599 s in its future and no longer
    // holds contexts back.
    QTest::newRow("display clock set back an hour") << Steps{{0, 0, true}, {1, -3599, true, -3600}};
  }
  void contextsInTheOrderOfTheirTime() {
    QFETCH(Steps, steps);
    const steady_clock::time_point steadyStart{};
    int arrives = 0;
    int shift = 0;
    // Both lambdas read the loop's variables by reference. The shift moves only the wall clock.
    ContextOrdering ordering({[&] { return kStart + seconds(arrives + shift); }, [&] { return steadyStart + seconds(arrives); }});
    for (size_t i = 0; i < steps.size(); ++i) {
      const Step& step = steps[i];
      arrives = step.arrives;
      shift = step.displayClockShift;
      const std::optional<Instant> createdAt =
          step.createdAt ? std::optional<Instant>(kStart + seconds(*step.createdAt)) : std::nullopt;
      const ContextOrdering::Decision decision = ordering.decide(createdAt);
      QVERIFY2(decision.applies() == step.applied, qPrintable(QStringLiteral("step %1").arg(i)));
      if (decision.applies()) ordering.apply(createdAt);
    }
  }
};

QTEST_GUILESS_MAIN(TestContextOrdering)
#include "test_context_ordering.moc"

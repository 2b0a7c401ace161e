// The connection's heartbeat rule: a heartbeat every half interval, and the broker lost only
// after three whole intervals without a frame from it.
#include "support/libs/amqp/AmqpHeartbeat.h"

#include <QtTest>

using namespace std::chrono_literals;

class TestAmqpHeartbeat : public QObject {
  Q_OBJECT

 private slots:
  // Silence after the last frame from the broker, with a 5 s interval.
  void lostAfterThreeIntervals_data() {
    QTest::addColumn<int>("silentMs");
    QTest::addColumn<bool>("lost");
    QTest::newRow("one interval") << 5000 << false;
    QTest::newRow("two intervals and more") << 10000 + 1400 << false;
    QTest::newRow("just short of three") << 14999 << false;
    QTest::newRow("three intervals") << 15000 << true;
  }
  void lostAfterThreeIntervals() {
    QFETCH(int, silentMs);
    QFETCH(bool, lost);
    AmqpHeartbeat heartbeat;
    const auto start = std::chrono::steady_clock::now();
    heartbeat.start(5s, start);
    heartbeat.received(start + 1s);
    QCOMPARE(heartbeat.peerLost(start + 1s + std::chrono::milliseconds(silentMs)), lost);
  }

  void sendsEveryHalfIntervalAndSleepsUntilTheNextEvent() {
    AmqpHeartbeat heartbeat;
    const auto start = std::chrono::steady_clock::now();
    heartbeat.start(5s, start);
    QVERIFY(!heartbeat.sendDue(start + 2499ms));
    QVERIFY(heartbeat.sendDue(start + 2500ms));
    QCOMPARE(heartbeat.untilNext(start + 1000ms), 1500ms);
    heartbeat.sent(start + 2500ms);
    QVERIFY(!heartbeat.sendDue(start + 4999ms));
    QCOMPARE(heartbeat.untilNext(start + 14000ms), 0ms);

    AmqpHeartbeat off;
    off.start(0s, start);
    QVERIFY(!off.isOn());
    QVERIFY(!off.sendDue(start + 1h));
    QVERIFY(!off.peerLost(start + 1h));
  }
};

QTEST_GUILESS_MAIN(TestAmqpHeartbeat)
#include "test_amqp_heartbeat.moc"

/*
 * Checks that the display recovers when the broker node leading its queue is killed, and that no
 * order sent around the kill is lost. The simulator runs the cluster and accepts control calls;
 * the display is judged by the lines in its log. Each pushed context carries its own order id,
 * which is how the test recognises it there. Setup pairs the two processes once, before the test
 * runs.
 */
#include "tests/common/TestContext.h"
#include "tests/e2e/DisplayProcess.h"
#include "tests/e2e/PosSimProcess.h"

#include <QTemporaryDir>
#include <QtTest>

// The display, unchanged, on a broker cluster of three nodes behind a TCP balancer: the
// node that leads its queue (and carries its connection) dies as in a crash.
class TestClusterEndToEnd : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Declared after the folder, so both processes are stopped before it is removed.
  PosSimProcess sim_{dir_.filePath(QStringLiteral("state"))};
  DisplayProcess display_{dir_.filePath(QStringLiteral("home"))};
  // Terminal id from the launch payload, put into every pushed context; empty until initTestCase
  // has run.
  std::string plugin_;

  int pushContext(const std::string& orderId) {
    return sim_.post(QStringLiteral("/control/context"),
                     TestContext::load("empty_order").set("/terminalId", plugin_).set("/order/id", orderId));
  }
  // The log text that marks a context: "before" gives orderId[before].
  static QString applied(const char* orderId) {
    return QStringLiteral("orderId[%1]").arg(QLatin1String(orderId));
  }

 private slots:
  void initTestCase() {
    QByteArray output;
    QVERIFY2(sim_.start({QStringLiteral("--no-script"), QStringLiteral("--broker-cluster"), QStringLiteral("3")}, &output),
             output.constData());
    plugin_ = sim_.stateJson(QStringLiteral("launch-payload.json")).at("connection").at("terminal_id").get<std::string>();
    QVERIFY(display_.startPairedWith(sim_));
    // Contexts are pushed only after the display has logged the answer to its subscription.
    QVERIFY2(display_.waitForLog(QStringLiteral("sendSubscribe[ручной] ответ status[3]")), qPrintable(display_.log()));
  }

  void cleanupTestCase() {
    // The display goes first, while the simulator is still up.
    display_.stop();
    sim_.stop();
  }

  void reconnectsThroughTheBalancerWhenTheQueuesLeaderDies() {
    // Proves delivery before the kill, so a later failure points to the recovery.
    QCOMPARE(pushContext("before"), 200);
    QVERIFY2(display_.waitForLog(applied("before"), 1, 15000), qPrintable(display_.log()));

    // Set a millisecond back so that a line stamped in the same millisecond as the kill still
    // counts.
    const QDateTime killedAt = QDateTime::currentDateTime().addMSecs(-1);
    QCOMPARE(sim_.post(QStringLiteral("/control/broker"), Json{{"action", "kill"}, {"node", "leader"}}), 200);
    // Published while the node is down: the other two hold it.
    QCOMPARE(pushContext("while-down"), 200);
    QTest::qWait(5000);
    QCOMPARE(pushContext("after-kill"), 200);
    // This wait allows for the recovery. The next two get one second each, since their lines are
    // expected to be in the log by then.
    QVERIFY2(display_.waitForLogSince(killedAt, applied("after-kill"), 25000), qPrintable(display_.log()));
    QVERIFY2(display_.waitForLogSince(killedAt, applied("while-down"), 1000), qPrintable(display_.log()));
    QVERIFY2(display_.waitForLogSince(killedAt, QStringLiteral("полный реконнект успешен"), 1000), qPrintable(display_.log()));
    const Json state = sim_.get(QStringLiteral("/control/state"));
    QVERIFY(state["broker"]["up"].get<bool>());
  }
};

// No GUI application is needed: the display runs in its own process.
QTEST_GUILESS_MAIN(TestClusterEndToEnd)
#include "test_cluster_e2e.moc"

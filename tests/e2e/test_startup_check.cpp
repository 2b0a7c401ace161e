#include "tests/e2e/DisplayProcess.h"
#include "tests/e2e/PosSimProcess.h"

#include <QTemporaryDir>
#include <QtTest>

// The display's start-up check against the simulator: a service that fails at boot shows the
// retry alert, whose countdown retries by itself once the service is back; a display without
// a pairing asks for the code and cannot be dismissed.
class TestStartupCheck : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  PosSimProcess sim_{dir_.filePath(QStringLiteral("state"))};
  int displays_ = 0;

  std::unique_ptr<DisplayProcess> startDisplay(const QStringList& arguments) {
    auto display = std::make_unique<DisplayProcess>(dir_.filePath(QStringLiteral("home-%1").arg(++displays_)));
    if (!display->start(sim_.statePath(QStringLiteral("display-config.json")), arguments)) return nullptr;
    return display;
  }

  QString launchPayload() const { return readTextFile(sim_.statePath(QStringLiteral("launch-payload.json"))); }

 private slots:
  void initTestCase() {
    QByteArray output;
    QVERIFY2(sim_.start({QStringLiteral("--no-script")}, &output), output.constData());
  }

  void cleanupTestCase() {
    sim_.stop();
    QCOMPARE(sim_.exitStatus(), QProcess::NormalExit);
  }

  void cleanup() { QCOMPARE(sim_.post(QStringLiteral("/control/fault"), Json{{"reset", true}}), 200); }

  void failedServiceIsRetriedByTheAlertsCountdown_data() {
    QTest::addColumn<QString>("target");
    QTest::addColumn<QString>("logged");
    QTest::newRow("token") << "token" << "Failed get new token";
    QTest::newRow("connect") << "terminals" << "Failed connect to terminals";
    QTest::newRow("subscribe") << "tasks" << "Failed subscribe to updates";
  }

  void failedServiceIsRetriedByTheAlertsCountdown() {
    QFETCH(QString, target);
    QFETCH(QString, logged);
    // Enough failures that only the cleared fault lets the retry through.
    QCOMPARE(sim_.post(QStringLiteral("/control/fault"), Json{{"target", target.toStdString()}, {"status", 503}, {"count", 1000}}), 200);
    const auto display = startDisplay({launchPayload()});
    QVERIFY(display);
    QVERIFY2(display->waitForLog(logged), qPrintable(display->log()));
    QVERIFY2(display->waitForLog(QStringLiteral("WidgetAlert: Создано окно ошибки.")), qPrintable(display->log()));
    QVERIFY(!display->log().contains(QStringLiteral("sendSubscribe[ручной] ответ status[3]")));

    QCOMPARE(sim_.post(QStringLiteral("/control/fault"), Json{{"reset", true}}), 200);
    // The countdown runs 10 s; at 0 it presses the retry button itself.
    QVERIFY2(display->waitForLog(QStringLiteral("[ServiceRabbit.onConnected] onConsumer Channel"), 1, 60000), qPrintable(display->log()));
    QVERIFY2(display->waitForLog(QStringLiteral("sendSubscribe[ручной] ответ status[3]")), qPrintable(display->log()));
    QVERIFY(!display->log().contains(QStringLiteral("Unhandled error")));
  }

  void unpairedDisplayAsksForTheCodeAndCannotBeDismissed() {
    const auto display = startDisplay({});
    QVERIFY(display);
    QVERIFY2(display->waitForLog(QStringLiteral("Привязка отсутствует, нужен код привязки")), qPrintable(display->log()));
    QVERIFY2(display->waitForLog(QStringLiteral("route[connect] isCancelable[false]")), qPrintable(display->log()));
    QVERIFY(!display->log().contains(QStringLiteral("sendConnect")));
  }
};

QTEST_GUILESS_MAIN(TestStartupCheck)
#include "test_startup_check.moc"

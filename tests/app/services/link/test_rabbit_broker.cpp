#include "tools/common/LocalRabbitBroker.h"
#include "tests/common/LinkServices.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"
#include "support/app/Registry.h"
#include "branding/config/ConfigProduct.h"
#include "app/events/EventAppContextChanged.h"
#include "app/models/link/RabbitMQConfig.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceRabbit.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "app/services/link/ServiceTerminals.h"
#include "app/services/link/TerminalLinkWiring.h"
#include "support/tools/ToolsEventBus.h"

#include <QRandomGenerator>
#include <QThread>
#include <QtTest>

#include <csignal>

namespace {

const char* kPluginTerminal = "plugin-1";
const QString kVhost = QStringLiteral("display");
const QString kUser = QStringLiteral("display-user");

QByteArray contextMessage(const QString& to, const std::string& orderId) {
  const Json data{
      {"id", "task"},
      {"terminal_id", to.toStdString()},
      {"component_key", "vistel-app"},
      {"relative_expiration", 60},
      {"method", "vistel_update_context"},
      {"payload", TestContext::load("empty_order").set("/terminalId", kPluginTerminal).set("/order/id", orderId)}};
  return QByteArray::fromStdString(Json{{"method", "create_task"}, {"data", data}}.dump());
}

// VmRSS of this process, in KiB.
qint64 residentKiB() {
  QFile status(QStringLiteral("/proc/self/status"));
  if (!status.open(QIODevice::ReadOnly)) return 0;
  for (const QByteArray& line : status.readAll().split('\n'))
    if (line.startsWith("VmRSS:")) return line.mid(6).trimmed().split(' ').value(0).toLongLong();
  return 0;
}

QString randomPassword() {
  QString text;
  for (int i = 0; i < 24; ++i) text += QChar(u'a' + QRandomGenerator::system()->bounded(26));
  return text;
}

}  // namespace

// The live update channel against a real broker that fails in the ways brokers fail:
// closed connections, a deleted queue, a restart, a long pause of the UI thread.
class TestRabbitBroker : public QObject {
  Q_OBJECT

  LocalRabbitBroker broker_;
  std::unique_ptr<TestHome> home_;
  std::shared_ptr<ServiceRabbit> rabbit_;
  RabbitMQConfig config_;
  ScopedSubscription subscription_;
  QStringList appliedOrders_;

  QString queue() const { return ServiceRabbit::queueName(); }
  CapturedLog& log() { return *home_->log; }

  bool publish(const std::string& orderId) {
    AmqpConnection connection;
    const bool published = connection.open(broker_.adminSettings(kVhost)) &&
                           connection.publish(queue(), contextMessage(di<ServiceTerminals>().terminalId(), orderId));
    if (!published) qWarning("publish failed: %s", qPrintable(connection.errorString()));
    return published;
  }

  bool applied(const QString& orderId) const { return appliedOrders_.contains(orderId); }

  // One connection of the display and one consumer on its queue, as the broker sees it.
  bool consumingOnce() {
    return broker_.connectionCount(kUser) == 1 && broker_.consumerCount(kVhost, queue()) == 1;
  }

  // After a recovery: a newly published context is applied, and the broker sees the
  // display consuming exactly once.
  bool appliesAgain(const std::string& orderId) {
    return publish(orderId) && QTest::qWaitFor([&] { return applied(QString::fromStdString(orderId)); }, 10000) &&
           QTest::qWaitFor([this] { return consumingOnce(); }, 40000);
  }

  int reconnectsDone() { return log().count("полный реконнект успешен"); }

  bool deleteQueue() {
    bool ok = false;
    broker_.rabbitmqctl({"delete_queue", "-p", kVhost, queue()}, &ok);
    return ok;
  }

  void useSteps() {
    ServiceReconnectManager::Steps steps;
    steps.stopListen = [this] { return rabbit_->stopListen(); };
    // The backend's connect reply hands over these broker settings; here they are fixed.
    steps.sendConnect = [this] { return rabbit_->startListen(config_); };
    steps.sendSubscribe = [](const QString&) { return Future<bool>::ofValue(true); };
    steps.isPaired = [] { return true; };
    steps.reportRunning = [this](bool running) { rabbit_->setReconnectRunning(running); };
    di<ServiceReconnectManager>().setSteps(steps);
  }

 private slots:
  void initTestCase() {
    QVERIFY2(broker_.start(), qPrintable(broker_.errorString()));
    const QString password = randomPassword();
    QVERIFY2(broker_.addVhost(kVhost), qPrintable(broker_.errorString()));
    QVERIFY2(broker_.addUser(kUser, password), qPrintable(broker_.errorString()));
    QVERIFY2(broker_.setPermissions(kVhost, kUser, "^$", "^$", ".*"), qPrintable(broker_.errorString()));

    home_ = std::make_unique<TestHome>();
    LinkServices::registerAll(std::make_shared<ConfigProduct>());
    rabbit_ = std::make_shared<ServiceRabbit>();
    Registry::instance().registerSingleton<ServiceRabbit>(rabbit_);
    useSteps();
    LinkServices::pair(kPluginTerminal);
    subscription_ = ScopedSubscription(di<ToolsEventBus>().subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) {
      const auto& context = di<ServiceAppContext>().context();
      if (context && context->order) appliedOrders_.append(QString::fromStdString(context->order->id));
    }));

    QVERIFY2(broker_.declareQueue(kVhost, queue()), qPrintable(broker_.errorString()));
    config_ = RabbitMQConfig{kUser.toStdString(), password.toStdString(), kVhost.toStdString(), "127.0.0.1",
                             std::to_string(broker_.amqpPort())};
  }

  // The display's own account of what went wrong, for a failure seen only on CI.
  void cleanup() {
    if (QTest::currentTestFailed()) qWarning("display log:\n%s", qPrintable(log().lines.mid(std::max<qsizetype>(0, log().lines.size() - 60)).join(u'\n')));
  }

  void cleanupTestCase() {
    di<ServiceReconnectManager>().onDispose();
    if (rabbit_) {
      bool closed = false;
      rabbit_->onDispose().then([&closed](const ServiceRabbit::Done&) { closed = true; },
                                [&closed](std::exception_ptr) { closed = true; });
      QTRY_VERIFY_WITH_TIMEOUT(closed, 15000);
    }
    subscription_.reset();
    rabbit_.reset();
    home_.reset();
    broker_.stop();
  }

  void consumesAndApplies() {
    bool started = false;
    rabbit_->startListen(config_).then([&started](const ServiceRabbit::Done&) { started = true; },
                                       [](std::exception_ptr) {});
    QTRY_VERIFY_WITH_TIMEOUT(started, 30000);
    QVERIFY(consumingOnce());
    QVERIFY(publish("first"));
    QTRY_VERIFY_WITH_TIMEOUT(applied("first"), 10000);
  }

  // Junk bodies far beyond the message limit cost neither their size in text copies nor
  // memory kept afterwards; the contexts around them are applied as usual.
  void oversizedBodiesLeaveNoMemoryBehind() {
    const QByteArray junk(20 * 1024 * 1024, 'x');  // allocated before the baseline: it is the publisher's
    AmqpConnection publisher;
    QVERIFY2(publisher.open(broker_.adminSettings(kVhost)), qPrintable(publisher.errorString()));
    const qint64 before = residentKiB();
    QVERIFY(before > 0);
    for (int round = 0; round < 3; ++round) {
      QVERIFY2(publisher.publish(queue(), junk), qPrintable(publisher.errorString()));
      QTRY_VERIFY_WITH_TIMEOUT(log().count("Failed decode payload [size 20971520, head: xxx") == round + 1, 30000);
    }
    const QString terminal = di<ServiceTerminals>().terminalId();
    for (int i = 0; i < 100; ++i)
      QVERIFY(publisher.publish(queue(), contextMessage(terminal, "small-" + std::to_string(i))));
    QTRY_VERIFY_WITH_TIMEOUT(applied(QStringLiteral("small-99")), 30000);
    const qint64 grownKiB = residentKiB() - before;
    if (residentMemoryIsMeasurable())
      QVERIFY2(grownKiB < 50 * 1024, qPrintable(QStringLiteral("resident memory grew by %1 KiB").arg(grownKiB)));
    for (const QString& line : log().lines) QVERIFY(line.size() < 8000);
  }

  void aConnectionClosedByTheBrokerIsRecovered() {
    const int done = reconnectsDone();
    QVERIFY2(broker_.closeConnections(kUser), qPrintable(broker_.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(reconnectsDone() > done, 60000);
    QVERIFY(appliesAgain("after-close"));
  }

  void aFrozenUiThreadKeepsTheConnection() {
    const int reconnects = log().count("старт полного реконнекта");
    const int losses = log().count("Потеря соединения Rabbit");
    QVERIFY(publish("during-freeze"));
    QThread::sleep(15);  // three heartbeat intervals without an event loop
    QTRY_VERIFY_WITH_TIMEOUT(applied("during-freeze"), 10000);
    QTest::qWait(3000);  // a lost connection would be reported by now
    QCOMPARE(log().count("старт полного реконнекта"), reconnects);
    QCOMPARE(log().count("Потеря соединения Rabbit"), losses);
    QVERIFY(consumingOnce());
  }

  // The broker cancels the consumer of a deleted queue; the display reconnects, is refused
  // the queue and backs off until the queue is back.
  void aDeletedQueueEndsTheConsumerUntilItIsBack() {
    const int done = reconnectsDone();
    QVERIFY2(deleteQueue(), qPrintable(broker_.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(log().contains("ServiceReconnectManager[rabbit_consumer_done]: запрос полного реконнекта"), 20000);
    QTRY_VERIFY_WITH_TIMEOUT(di<ServiceReconnectManager>().isRetryPending(), 60000);
    QVERIFY(log().contains("404 NOT_FOUND"));

    QVERIFY2(broker_.declareQueue(kVhost, queue()), qPrintable(broker_.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(reconnectsDone() > done, 90000);
    QVERIFY(appliesAgain("queue-back"));
  }

  // A start that finds no queue asks for a full reconnect of its own.
  void aMissingQueueAtStartTakesTheSetupErrorPath() {
    bool stopped = false;
    rabbit_->stopListen(true).then([&stopped](const ServiceRabbit::Done&) { stopped = true; }, [](std::exception_ptr) {});
    QTRY_VERIFY_WITH_TIMEOUT(stopped, 15000);
    QVERIFY2(deleteQueue(), qPrintable(broker_.errorString()));

    const int done = reconnectsDone();
    bool failed = false;
    rabbit_->startListen(config_).then([](const ServiceRabbit::Done&) {}, [&failed](std::exception_ptr) { failed = true; });
    QTRY_VERIFY_WITH_TIMEOUT(failed, 30000);
    QVERIFY(log().contains("ServiceReconnectManager[rabbit_queue_setup_error]: запрос полного реконнекта"));

    QVERIFY2(broker_.declareQueue(kVhost, queue()), qPrintable(broker_.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(reconnectsDone() > done, 90000);
    QVERIFY(appliesAgain("queue-at-start"));
  }

  // A broker that stops answering (paused here) is given three heartbeat intervals (15 s)
  // after its last frame, which came at most half an interval before the pause: silent for
  // a little over two it is not declared lost, silent for good it is after three.
  void aSilentBrokerIsLostAfterThreeHeartbeats() {
    const qint64 pid = broker_.brokerPid();
    QVERIFY(pid > 0);
    const int losses = log().count("Потеря соединения Rabbit");
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
    QTest::qWait(11000);
    QCOMPARE(log().count("Потеря соединения Rabbit"), losses);
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGCONT), 0);
    QTest::qWait(3000);

    const int before = log().count("HeartbeatFailed");
    QElapsedTimer silent;
    silent.start();
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGSTOP), 0);
    const bool lost = QTest::qWaitFor([&] { return log().count("HeartbeatFailed") > before; }, 30000);
    const qint64 after = silent.elapsed();
    QCOMPARE(::kill(static_cast<pid_t>(pid), SIGCONT), 0);
    QVERIFY2(lost, qPrintable(log().joined().right(3000)));
    QVERIFY2(after >= 11000, qPrintable(QString::number(after)));
    QVERIFY(appliesAgain("after-silence"));
  }

  // While the broker is away every start gives up after its five attempts and the manager
  // backs off; once it is back the display consumes again by itself.
  void aRestartedBrokerIsConsumedAgain() {
    const int done = reconnectsDone();
    broker_.stopNode();
    QTRY_VERIFY_WITH_TIMEOUT(log().contains("after 5 attempts"), 60000);
    QTRY_VERIFY_WITH_TIMEOUT(log().contains("планируем повтор attempt[2] delaySec[4]"), 60000);
    QVERIFY(di<ServiceReconnectManager>().attempt() >= 2);

    QVERIFY2(broker_.restartNode(), qPrintable(broker_.errorString()));
    QTRY_VERIFY_WITH_TIMEOUT(reconnectsDone() > done, 120000);
    QCOMPARE(di<ServiceReconnectManager>().attempt(), 0);
    QVERIFY(appliesAgain("after-restart"));
    QVERIFY(!log().contains("Unhandled error"));
  }
};

QTEST_GUILESS_MAIN(TestRabbitBroker)
#include "test_rabbit_broker.moc"

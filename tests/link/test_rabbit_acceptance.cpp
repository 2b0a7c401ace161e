/*
 * Feeds raw message bodies straight into ServiceRabbit::onMessage, with no broker, and checks
 * which are applied and which are dropped. Outcomes are read from three places: the count of
 * EventAppContextChanged events, the log lines kept by TestHome, and the counters in
 * ServiceConnectionHealth's summary. init() builds the services afresh around one ManualClock set
 * to noon, so the rules about a message's creation time give the same result at any real time.
 * Tests of context messages must call pair() first, because a context is matched against the
 * stored pairing; configuration messages need no pairing.
 */
#include "tests/common/TestSupport.h"
#include "support/app/Registry.h"
#include "branding/config/ConfigProduct.h"
#include "app/events/EventAppContextChanged.h"
#include "support/tools/ToolsEventBus.h"
#include "app/models/link/ConnectResponse.h"
#include "app/services/ServiceAppContext.h"
#include "app/services/ServiceConnectionHealth.h"
#include "app/services/ServicePayloads.h"
#include "app/services/ServiceRabbit.h"
#include "app/services/ServiceReconnectManager.h"
#include "app/services/ServiceTerminals.h"
#include "support/utils/ManualClock.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

const char* kPluginTerminal = "plugin-1";

// Builds a create_task body whose defaults pass the acceptance rules once pair() has run. There
// are two terminal ids: `to` is this display's own id, and contextTerminal inside the payload is
// the paired plugin's. A test spoils one argument at a time to reach one particular rejection.
QByteArray contextMessage(const QString& to, const QString& createdAt, const QString& contextTerminal = kPluginTerminal,
                          const QString& component = "vistel-app", const QString& method = "vistel_update_context") {
  Json data{{"id", "task"}, {"terminal_id", to.toStdString()}, {"component_key", component.toStdString()},
            {"relative_expiration", 60}, {"method", method.toStdString()},
            {"payload", Json{{"terminalId", contextTerminal.toStdString()}, {"orderOpened", true}}}};
  // An empty createdAt leaves the key out altogether instead of sending an empty string, which is
  // how the tests produce a message without a creation time.
  if (!createdAt.isEmpty()) data["created_at"] = createdAt.toStdString();
  return QByteArray::fromStdString(Json{{"method", "create_task"}, {"data", data}}.dump());
}

QByteArray configMessage(const QString& to, const Json& config) {
  return QByteArray::fromStdString(
      Json{{"method", "update_config"}, {"data", Json{{"terminal_id", to.toStdString()}, {"key", "vistel-app"}, {"data", config}}}}.dump());
}

}  // namespace

// The acceptance rules of the live update channel, fed with message bodies directly.
class TestRabbitAcceptance : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;
  // Shared by the services and the test: moving it with setNow() changes what the running rabbit_
  // takes for the present.
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<ServiceRabbit> rabbit_;
  int applied_ = 0;
  ScopedSubscription subscription_;

  QString me() const { return di<ServiceTerminals>().terminalId(); }
  // Takes a wall-clock time on the manual clock's day and writes it as UTC in ISO form. Because
  // the clock is also set in local time, the differences between messages do not depend on the
  // time zone of the machine.
  QString local(int h, int m, int s) const {
    return QDateTime(clock_->now().date(), QTime(h, m, s)).toUTC().toString(Qt::ISODate);
  }

 private slots:
  void init() {
    home_ = std::make_unique<TestHome>();
    clock_ = std::make_shared<ManualClock>(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    auto& registry = Registry::instance();
    auto config = std::make_shared<ConfigProduct>();
    // The fallback PIN, expected again in configUpdatesApplyWithoutPairingAndHideThePin once an
    // update carries no PIN.
    config->defaultSettingsPin = "4321";
    registry.registerSingleton<Config>(config);
    registry.registerSingleton<ServiceTerminals>(std::make_shared<ServiceTerminals>(*clock_));
    registry.registerSingleton<ServiceConnectionHealth>(std::make_shared<ServiceConnectionHealth>(*clock_));
    registry.registerSingleton<ServiceReconnectManager>(std::make_shared<ServiceReconnectManager>(*clock_));
    // The lazy services are built at their first di<>() lookup, so their factories run after the
    // configuration and the other singletons are registered.
    registry.registerLazySingleton<ServicePayloads>([] { return std::make_shared<ServicePayloads>(); });
    registry.registerLazySingleton<ServiceAppContext>([] { return std::make_shared<ServiceAppContext>(); });
    di<ServiceTerminals>().init();
    rabbit_ = std::make_unique<ServiceRabbit>(*clock_);
    applied_ = 0;
    subscription_ = ScopedSubscription(di<ToolsEventBus>().subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) { ++applied_; }));
  }
  void cleanup() {
    // The subscription goes first, since its callback counts into this object, and the home goes
    // last, after the service under test.
    subscription_.reset();
    rabbit_.reset();
    home_.reset();
  }

  void pair() {
    RootPayload payload;
    payload.secondsLeft = 1;
    payload.payload.connection = {kPluginTerminal, "plugin"};
    di<ServicePayloads>().setData(payload);
  }

  void messagesForOthersOrWithoutPairingAreIgnored() {
    // With nothing stored there is no plugin terminal to match, so this counts under the same
    // reason as a wrong payload terminal.
    rabbit_->onMessage(contextMessage(me(), ""));  // not paired yet
    pair();
    rabbit_->onMessage(contextMessage("someone-else", ""));
    rabbit_->onMessage(contextMessage(me(), "", kPluginTerminal, "other-app"));
    rabbit_->onMessage(contextMessage(me(), "", "other-plugin"));
    rabbit_->onMessage(contextMessage(me(), "", kPluginTerminal, "vistel-app", "vistel_other"));
    QCOMPARE(applied_, 0);
    const QString summary = di<ServiceConnectionHealth>().summaryLine();
    // The five messages split by reason as 2 + 2 + 1: unpaired and "other-plugin" fail on the
    // payload terminal, "someone-else" and "other-app" on the addressee or component, and
    // "vistel_other" on the method. Ignored messages still count as received, hence 5 in the total
    // below.
    QVERIFY2(summary.contains("игнорыПоПричинам[несовпадение_payload_terminal:2,несовпадение_terminal_или_component:2,"
                              "неподдерживаемый_метод:1]"),
             qPrintable(summary));
    QVERIFY(summary.contains("rabbitСообщения[5]"));
  }

  void contextsAreOrderedByCreatedAt() {
    pair();
    rabbit_->onMessage(contextMessage(me(), local(12, 0, 0)));
    // Five seconds older than the last accepted message is within the tolerance, so it is applied
    // and becomes the new reference.
    rabbit_->onMessage(contextMessage(me(), local(11, 59, 55)));
    rabbit_->onMessage(contextMessage(me(), local(11, 59, 40)));
    QCOMPARE(applied_, 2);
    QVERIFY(home_->log->contains("Принимаем слегка несортированное сообщение"));
    QVERIFY(home_->log->contains("Игнор старого сообщения."));
    // The distance is measured from the last accepted message, not from the newest one seen:
    // 11:59:55 minus 11:59:40 is 15000 ms, whereas from 12:00:00 it would be 20000.
    QVERIFY(home_->log->contains("deltaMs[15000]"));

    rabbit_->onMessage(contextMessage(me(), local(13, 0, 0)));  // an hour ahead
    QCOMPARE(applied_, 2);
    QVERIFY(home_->log->contains("Игнор сообщения с подозрительным createdAt из будущего"));

    rabbit_->onMessage(contextMessage(me(), ""));  // no created_at: applied, clears the order
    QCOMPARE(applied_, 3);
    QVERIFY(!rabbit_->prevCreatedAt().has_value());
    // An hour older than the first message, yet accepted, because the message without a time left
    // nothing to compare with.
    rabbit_->onMessage(contextMessage(me(), local(11, 0, 0)));
    QCOMPARE(applied_, 4);
  }

  void aStoredTimeFromTheFutureIsForgotten() {
    pair();
    rabbit_->onMessage(contextMessage(me(), local(12, 0, 0)));
    // The stored 12:00 now lies an hour ahead of the clock. If it were kept, each correctly
    // stamped message would look old and be ignored until the clock caught up with it.
    clock_->setNow(clock_->now().addSecs(-3600));  // the local clock was set back an hour
    rabbit_->onMessage(contextMessage(me(), local(11, 0, 0)));
    QCOMPARE(applied_, 2);
    QVERIFY(home_->log->contains("Сброс некорректного prevCreatedAt из будущего"));
  }

  // The rows fail at different depths: bytes that are not JSON, JSON of the wrong shape, a field
  // of the wrong type, 10000 open brackets that would strain a recursive parser, and 10 MiB of
  // blanks.
  void brokenBodiesAreDroppedAndCounted_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("\xff\xfe garbage");
    QTest::newRow("not an object") << QByteArray("[1,2]");
    QTest::newRow("wrong type") << QByteArray(R"({"method":"create_task","data":{"payload":{"terminalId":5}}})");
    QTest::newRow("deeply nested") << QByteArray(10000, '[');
    QTest::newRow("huge") << QByteArray(10 * 1024 * 1024, ' ');
  }
  void brokenBodiesAreDroppedAndCounted() {
    QFETCH(QByteArray, body);
    pair();
    rabbit_->onMessage(body);
    QCOMPARE(applied_, 0);
    QVERIFY(home_->log->contains("Failed decode payload ["));
    QVERIFY(di<ServiceConnectionHealth>().summaryLine().contains("ошибкиДекодированияRabbit[1]"));
    // A good message afterwards shows that the failed decode left the channel usable.
    rabbit_->onMessage(contextMessage(me(), ""));
    QCOMPARE(applied_, 1);
  }

  void configUpdatesApplyWithoutPairingAndHideThePin() {
    auto& terminals = di<ServiceTerminals>();
    rabbit_->onMessage(configMessage(me(), Json{{"session_timeout_minutes", 10}, {"settings_pin", "pin-9876"}}));
    // An update changes an existing connect response and does not create one, so connectData()
    // stays empty.
    QVERIFY(!terminals.connectData());  // not connected: nothing to change
    const Json reply = Json::parse(R"({"id":"c","number":1,"rabbit_mq_config":{"user":"u","password":"secret-pw","vhost":"v","host":"h","port":"1"},
                                       "config":{"data":{"session_timeout_minutes":240,"settings_pin":"pin-1111"}},"attributes":[],"tasks":[]})");
    terminals.setData(ConnectResponse::fromJson(JsonReader(reply)));
    QCOMPARE(terminals.getSettingsPin(), QStringLiteral("pin-1111"));
    rabbit_->onMessage(configMessage(me(), Json{{"session_timeout_minutes", 10}, {"settings_pin", "pin-9876"}}));
    QCOMPARE(terminals.getSettingsPin(), QStringLiteral("pin-9876"));
    // An update replaces the whole configuration instead of merging into it: without settings_pin
    // the earlier pin-9876 is gone and the product default 4321 applies.
    rabbit_->onMessage(configMessage(me(), Json{{"session_timeout_minutes", 10}}));
    QCOMPARE(terminals.getSettingsPin(), QStringLiteral("4321"));
    // Checks the complete log of the test, so a PIN or password printed by either the connect
    // response or an update is caught.
    for (const QString& line : home_->log->lines) {
      for (const char* secret : {"pin-9876", "pin-1111", "secret-pw"}) QVERIFY2(!line.contains(secret), qPrintable(line));
    }
  }

  // The threshold is three quarters of the timeout, rounded: 240 gives 180, 10 gives 7.5 and so 8,
  // and 1 gives 0.75 and so 1, which keeps the shortest timeout from ending up with a threshold of
  // 0.
  void subscriptionThreshold_data() {
    QTest::addColumn<int>("timeout");
    QTest::addColumn<int>("threshold");
    QTest::newRow("default") << 240 << 180;
    QTest::newRow("half rounds away from zero") << 10 << 8;
    QTest::newRow("one") << 1 << 1;
  }
  void subscriptionThreshold() {
    QFETCH(int, timeout);
    QFETCH(int, threshold);
    QCOMPARE(ServiceTerminals::thresholdMinutes(timeout), threshold);
  }

  void connectAttributesNeverCarryEmptyValues() {
    RootPayload payload;
    // The second field is empty on purpose: it must produce no attribute at all, not one with an
    // empty value.
    payload.payload.terminalInfo.restaurant = {"Ромашка", "", "Москва"};
    payload.payload.terminalInfo.terminal = {"t1", "Касса 1"};
    di<ServicePayloads>().setData(payload);
    QStringList keys;
    for (const Attribute& a : di<ServiceTerminals>().connectAttributes(QString())) {
      QVERIFY(!a.value.empty());
      keys << QString::fromStdString(a.key);
    }
    // Compares the whole list, so both an extra key and a changed order fail here.
    QCOMPARE(keys, QStringList({"Device.os", "Device.DeviceGuid", "Iiko.Restaurant.Address", "Iiko.Restaurant.Name",
                                "Iiko.Terminal.Name"}));
  }
};

QTEST_GUILESS_MAIN(TestRabbitAcceptance)
#include "test_rabbit_acceptance.moc"

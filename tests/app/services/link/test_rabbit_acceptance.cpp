/*
 * Feeds message bodies to the live update service and checks what becomes of them: a context
 * applied, a configuration changed, or a message refused with its reason counted and logged. Each
 * test gets new services on a simulated clock, and most call pair() first, since a context is
 * accepted only from the paired plugin terminal. Results are read from three places: the number of
 * context-changed events, the health summary and the captured log. A few tests at the end check
 * the terminal settings and connect attributes without any message.
 */
#include "tests/common/LinkServices.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"
#include "support/app/Registry.h"
#include "branding/config/ConfigProduct.h"
#include "app/events/EventAppContextChanged.h"
#include "support/tools/ToolsEventBus.h"
#include "app/models/link/ConnectResponse.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceRabbit.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "app/services/link/ServiceTerminals.h"
#include "app/services/link/TerminalLinkWiring.h"
#include "support/utils/ManualClock.h"

#include <QtTest>

// Lets a JSON value be a column of a test table, as the session timeouts below need.
Q_DECLARE_METATYPE(Json)

using namespace std::chrono_literals;

namespace {

// Both the terminal pair() pairs with and the default sender in contextMessage(), so a default
// message passes the pairing check once pair() has run.
const char* kPluginTerminal = "plugin-1";

// Carries two terminal ids that are checked separately: the outer one is the display addressed,
// the one in the payload is the plugin the context comes from.
QByteArray contextMessage(const QString& to, const QString& createdAt, const QString& contextTerminal = kPluginTerminal,
                          const QString& component = "vistel-app", const QString& method = "vistel_update_context") {
  Json data{{"id", "task"}, {"terminal_id", to.toStdString()}, {"component_key", component.toStdString()},
            {"relative_expiration", 60}, {"method", method.toStdString()},
            {"payload", Json{{"terminalId", contextTerminal.toStdString()}, {"orderOpened", true}}}};
  // An empty time leaves the key out altogether, which is the case of a context without
  // created_at.
  if (!createdAt.isEmpty()) data["created_at"] = createdAt.toStdString();
  return QByteArray::fromStdString(Json{{"method", "create_task"}, {"data", data}}.dump());
}

// The settings sit two levels down, in the "data" inside "data", beside the component key.
QByteArray configMessage(const QString& to, const Json& config) {
  return QByteArray::fromStdString(
      Json{{"method", "update_config"}, {"data", Json{{"terminal_id", to.toStdString()}, {"key", "vistel-app"}, {"data", config}}}}.dump());
}

}  // namespace

// The acceptance rules of the live update channel, fed with message bodies directly.
class TestRabbitAcceptance : public QObject {
  Q_OBJECT

  std::unique_ptr<TestHome> home_;
  // Shared by the registered services and rabbit_, which get it by reference, so it has to outlive
  // them. Moving it changes what "now" means to the ordering rules.
  std::shared_ptr<ManualClock> clock_;
  std::unique_ptr<ServiceRabbit> rabbit_;
  // Contexts that got through, counted by the event they raise. QtTest runs all tests on one
  // object, so init() sets it back to zero.
  int applied_ = 0;
  ScopedSubscription subscription_;

  QString me() const { return di<ServiceTerminals>().terminalId(); }
  // The same instant as local() gives, but in the log's form, with a space and no zone mark.
  QString timeText(int h, int m, int s) const {
    return QDateTime(clock_->now().date(), QTime(h, m, s)).toUTC().toString(QStringLiteral("yyyy-MM-dd HH:mm:ss"));  // as logged
  }
  // Takes a time of day on the simulated clock and writes it in UTC, so the tests hold in whatever
  // zone they run. At UTC+3, 12:00:00 becomes 2026-05-01T09:00:00Z.
  QString local(int h, int m, int s) const {
    return QDateTime(clock_->now().date(), QTime(h, m, s)).toUTC().toString(Qt::ISODate);
  }

 private slots:
  void init() {
    home_ = std::make_unique<TestHome>();
    clock_ = std::make_shared<ManualClock>(QDateTime(QDate(2026, 5, 1), QTime(12, 0)));
    auto config = std::make_shared<ConfigProduct>();
    // The PIN that applies when a configuration names none.
    config->defaultSettingsPin = "4321";
    LinkServices::registerAll(config, *clock_);
    rabbit_ = std::make_unique<ServiceRabbit>(*clock_);
    applied_ = 0;
    // Comes last because the event bus is looked up among the services registered above.
    subscription_ = ScopedSubscription(di<ToolsEventBus>().subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) { ++applied_; }));
  }
  // Undoes init() backwards: the subscription's handler uses this object, and the service goes
  // before the home it logs to.
  void cleanup() {
    subscription_.reset();
    rabbit_.reset();
    home_.reset();
  }

  // Kept out of init() so that a test can also start unpaired.
  void pair() { LinkServices::pair(kPluginTerminal); }

  // The checks differ in what they blame. The unpaired message and the one from another plugin
  // count as a payload mismatch, the wrong addressee and the wrong component as the other
  // mismatch, and the last as an unsupported method: 2 + 2 + 1.
  void messagesForOthersOrWithoutPairingAreIgnored() {
    rabbit_->onMessage(contextMessage(me(), ""));  // not paired yet
    pair();
    rabbit_->onMessage(contextMessage("someone-else", ""));
    rabbit_->onMessage(contextMessage(me(), "", kPluginTerminal, "other-app"));
    rabbit_->onMessage(contextMessage(me(), "", "other-plugin"));
    rabbit_->onMessage(contextMessage(me(), "", kPluginTerminal, "vistel-app", "vistel_other"));
    QCOMPARE(applied_, 0);
    const QString summary = di<ServiceConnectionHealth>().summaryLine();
    QVERIFY2(summary.contains("игнорыПоПричинам[несовпадение_payload_terminal:2,несовпадение_terminal_или_component:2,"
                              "неподдерживаемый_метод:1]"),
             qPrintable(summary));
    // Messages are counted on receipt, so the five ignored ones are all here.
    QVERIFY(summary.contains("rabbitСообщения[5]"));
  }

  void contextsAreOrderedByCreatedAt() {
    pair();
    rabbit_->onMessage(contextMessage(me(), local(12, 0, 0)));
    rabbit_->onMessage(contextMessage(me(), local(11, 59, 55)));
    // Measured from the last applied time, 11:59:55, not from the newest seen: hence 15000 ms in
    // the log and not 20000.
    rabbit_->onMessage(contextMessage(me(), local(11, 59, 40)));
    QCOMPARE(applied_, 2);
    QVERIFY(home_->log->contains("Принимаем слегка несортированное сообщение"));
    QVERIFY(home_->log->contains("Игнор старого сообщения."));
    QVERIFY(home_->log->contains("deltaMs[15000]"));

    rabbit_->onMessage(contextMessage(me(), local(13, 0, 0)));  // an hour ahead
    QCOMPARE(applied_, 2);
    QVERIFY(home_->log->contains("Игнор сообщения с подозрительным createdAt из будущего"));

    rabbit_->onMessage(contextMessage(me(), ""));  // no created_at: applied, clears the order
    QCOMPARE(applied_, 3);
    QVERIFY(!rabbit_->prevCreatedAt().has_value());
    // An hour old, yet applied, because the message before it left no time to compare with.
    rabbit_->onMessage(contextMessage(me(), local(11, 0, 0)));
    QCOMPARE(applied_, 4);
  }

  // A batch is drawn once, from its newest accepted context: a stale one at its end is not
  // that context. The one drawn is decoded in full on the decoding thread when the batch
  // came read to its heads only.
  void aBatchDrawsItsNewestAcceptedContext_data() {
    QTest::addColumn<bool>("decodedInFull");
    QTest::newRow("newest decoded with the batch") << true;
    QTest::newRow("newest decoded afterwards") << false;
  }
  void aBatchDrawsItsNewestAcceptedContext() {
    QFETCH(bool, decodedInFull);
    pair();
    std::vector<RabbitIngress::Incoming> batch;
    for (const QString& at : {local(12, 0, 0), local(12, 0, 5), local(11, 0, 0)}) {
      RabbitIngress::Incoming incoming;
      // Taken before the push, so the ids run 1, 2, 3.
      incoming.id = batch.size() + 1;
      incoming.body = contextMessage(me(), at);
      // The header is read in both rows; the full read is what the second row leaves for later.
      RabbitIngress::readHeader(incoming);
      if (decodedInFull) RabbitIngress::readMessage(incoming);
      batch.push_back(incoming);
    }
    rabbit_->onReceived(batch, 0);
    // The context may still be on the decoding thread when onReceived() returns, so the count is
    // waited for.
    QTRY_COMPARE(applied_, 1);
    QCOMPARE(rabbit_->prevCreatedAt(), iso8601::parse(local(12, 0, 5).toStdString()));
    QVERIFY(home_->log->contains(QStringLiteral("createdAt[") + timeText(12, 0, 5)));
    // The three messages are each accounted for once: 12:00:05 is drawn, 12:00:00 is superseded by
    // it, and 11:00:00 is stale.
    const QString summary = di<ServiceConnectionHealth>().summaryLine();
    QVERIFY2(summary.contains("rabbitСообщения[3] обновленияКонтекста[1]"), qPrintable(summary));
    QVERIFY2(summary.contains("контекстовЗамененоДоПоказа[1]"), qPrintable(summary));
    QVERIFY2(summary.contains("старое_сообщение:1"), qPrintable(summary));
    // The wait above ends at the first event. This pause gives a second, unwanted one time to
    // arrive.
    QTest::qWait(50);
    QCOMPARE(applied_, 1);
  }

  // Against the stored 12:00 the second context would be an hour too old. With the clock back at
  // 11:00 that stored time is itself an hour ahead, so it is dropped and the context applied.
  void aStoredTimeFromTheFutureIsForgotten() {
    pair();
    rabbit_->onMessage(contextMessage(me(), local(12, 0, 0)));
    clock_->setNow(clock_->now().addSecs(-3600));  // the local clock was set back an hour
    rabbit_->onMessage(contextMessage(me(), local(11, 0, 0)));
    QCOMPARE(applied_, 2);
    QVERIFY(home_->log->contains("Сброс некорректного prevCreatedAt из будущего"));
  }

  void brokenBodiesAreDroppedAndCounted_data() {
    QTest::addColumn<QByteArray>("body");
    QTest::newRow("not JSON") << QByteArray("\xff\xfe garbage");
    QTest::newRow("not an object") << QByteArray("[1,2]");
    // Valid JSON with a number where a string belongs. It has no addressee either, yet counts as a
    // decoding error, not as a message for someone else.
    QTest::newRow("wrong type") << QByteArray(R"({"method":"create_task","data":{"payload":{"terminalId":5}}})");
    QTest::newRow("deeply nested") << QByteArray(10000, '[');
    // Ten MiB of blanks hold no JSON value, and also put the bound on log lines to the test.
    QTest::newRow("huge") << QByteArray(10 * 1024 * 1024, ' ');
  }
  void brokenBodiesAreDroppedAndCounted() {
    QFETCH(QByteArray, body);
    pair();
    rabbit_->onMessage(body);
    QCOMPARE(applied_, 0);
    QVERIFY(home_->log->contains("Failed decode payload ["));
    QVERIFY(di<ServiceConnectionHealth>().summaryLine().contains("ошибкиДекодированияRabbit[1]"));
    // A good message after the broken one shows that the failure leaves the service working.
    rabbit_->onMessage(contextMessage(me(), ""));
    QCOMPARE(applied_, 1);
    // Whatever the body, every log entry stays one bounded line.
    for (const QString& line : home_->log->lines) {
      QVERIFY2(line.size() <= 8000, qPrintable(line.left(200)));
      QVERIFY(!line.contains(u'\n'));
    }
  }

  void bodiesCannotForgeLogLines() {
    pair();
    // The text holds a zero byte, so the length comes from sizeof, less the closing terminator; a
    // plain C string would end before "end".
    const char raw[] = "not json\n2026-05-01 12:00:00.000 [I] [ServiceRabbit.applyMessage] forged\r\x1b[31m\0end";
    rabbit_->onMessage(QByteArray(raw, sizeof(raw) - 1));
    const QString line = home_->log->lines.filter(QStringLiteral("Failed decode payload")).value(0);
    // Control characters are logged as visible escapes, so the body's line break cannot start what
    // looks like an entry of its own.
    QVERIFY2(line.contains(QStringLiteral("not json\\n2026-05-01 12:00:00.000 [I] [ServiceRabbit.applyMessage] forged\\r\\x1b[31m\\0end")),
             qPrintable(line));
    for (const QString& logged : home_->log->lines)
      for (QChar c : logged) QVERIFY2(c >= u' ' && c != QChar(0x7f), qPrintable(logged));
  }

  void guestPhoneAndCardAreMaskedInTheLog_data() {
    QTest::addColumn<bool>("decodes");
    QTest::newRow("decoded context") << true;
    QTest::newRow("body that does not decode") << false;
  }
  // The body takes one of two ways into the log. If it decodes, only a summary is written; if not,
  // the body itself is quoted, with phone and card cut to their last four characters.
  void guestPhoneAndCardAreMaskedInTheLog() {
    QFETCH(bool, decodes);
    pair();
    Json body = Json::parse(contextMessage(me(), "").toStdString());
    // Replaces the whole payload, so the plugin's terminal id has to be set again for the pairing
    // check.
    body["data"]["payload"] =
        TestContext::load("empty_order")
            .set("/terminalId", kPluginTerminal)
            .set("/order/id", "o1")
            .set("/order/client",
                 Json{{"name", "Анна"}, {"phoneNumber", "+79161234567"}, {"cardNumber", "CARD-5555-4444"}});
    // Text in a boolean field makes decoding fail while the guest's data stays readable in the
    // body.
    if (!decodes) body["data"]["payload"]["orderOpened"] = "sometimes";
    rabbit_->onMessage(QByteArray::fromStdString(body.dump()));
    QCOMPARE(applied_, decodes ? 1 : 0);
    const QString log = home_->log->joined();
    if (decodes) {
      // A decoded message is logged as a summary, never as its body.
      QVERIFY2(log.contains(QStringLiteral("Received method[create_task] task[vistel_update_context] orderId[o1] lines[0] bytes[")),
               qPrintable(log));
      QVERIFY(!log.contains(QStringLiteral("phoneNumber")));
    } else {
      QVERIFY2(log.contains(QStringLiteral("\"phoneNumber\":\"***4567\"")), qPrintable(log));
      QVERIFY2(log.contains(QStringLiteral("\"cardNumber\":\"***4444\"")), qPrintable(log));
    }
    // These digits lie in the parts that masking removes, so they may appear in no line at all.
    QVERIFY(!log.contains(QStringLiteral("9161234")));
    QVERIFY(!log.contains(QStringLiteral("5555")));
  }

  // However large the order, the line logged for each message stays a short summary.
  void receivedLineIsASummaryWhateverTheBody() {
    pair();
    Json body = Json::parse(contextMessage(me(), "").toStdString());
    Json items = Json::array();
    // Names of over 200 characters on 200 lines make a body of more than 40,000 bytes, against a
    // log line held under 300 characters.
    for (int i = 0; i < 200; ++i)
      items.push_back(Json{{"primary", Json{{"name", "dish " + std::to_string(i) + std::string(200, 'n')}, {"price", 1}, {"quantity", 1}}}});
    body["data"]["payload"] =
        TestContext::load("empty_order").set("/terminalId", kPluginTerminal).set("/order/id", "o2").withLines(items);
    const QByteArray bytes = QByteArray::fromStdString(body.dump());
    rabbit_->onMessage(bytes);
    QCOMPARE(applied_, 1);
    const QString line = home_->log->lines.filter(QStringLiteral("Received ")).value(0);
    QVERIFY2(line.endsWith(QStringLiteral("orderId[o2] lines[200] bytes[%1]").arg(bytes.size())), qPrintable(line));
    QVERIFY(line.size() < 300);
  }

  void outOfRangeSessionTimeoutsFallBackToTheDefault_data() {
    QTest::addColumn<Json>("timeout");
    QTest::addColumn<int>("effective");
    QTest::newRow("in range") << Json(10) << 10;
    // The upper limit itself is accepted: 7 * 24 * 60 = 10080. One minute more falls back to 240.
    QTest::newRow("seven days") << Json(10080) << 10080;
    QTest::newRow("beyond int") << Json(1e18) << 240;
    QTest::newRow("negative") << Json(-5) << 240;
    QTest::newRow("zero") << Json(0) << 240;
    QTest::newRow("over seven days") << Json(10081) << 240;
  }
  void outOfRangeSessionTimeoutsFallBackToTheDefault() {
    QFETCH(Json, timeout);
    QFETCH(int, effective);
    auto& terminals = di<ServiceTerminals>();
    Json reply = Json::parse(R"({"id":"c","number":1,"rabbit_mq_config":{"user":"u","password":"p","vhost":"v","host":"h","port":"1"},
                                 "config":{"data":{}},"attributes":[],"tasks":[]})");
    // The same value is tried by both routes, first in the connect reply and then in a live
    // update.
    reply["config"]["data"]["session_timeout_minutes"] = timeout;
    terminals.setData(ConnectResponse::fromJson(JsonReader(reply)));
    QCOMPARE(terminals.sessionTimeoutMinutes(), effective);
    // Moves the setting to 30 in between, so the last check cannot pass on a value left from the
    // connect reply.
    rabbit_->onMessage(configMessage(me(), Json{{"session_timeout_minutes", 30}}));
    QCOMPARE(terminals.sessionTimeoutMinutes(), 30);
    rabbit_->onMessage(configMessage(me(), Json{{"session_timeout_minutes", timeout}}));
    QCOMPARE(terminals.sessionTimeoutMinutes(), effective);
    // One log entry for each route that refused the value. No accepted row expects 240, so that
    // number marks the refused ones.
    QCOMPARE(home_->log->count(QStringLiteral("вне диапазона")), effective == 240 ? 2 : 0);
  }

  // Does not pair: a configuration needs only the right addressee, while a context also needs the
  // paired plugin.
  void configUpdatesApplyWithoutPairingAndHideThePin() {
    auto& terminals = di<ServiceTerminals>();
    rabbit_->onMessage(configMessage(me(), Json{{"session_timeout_minutes", 10}, {"settings_pin", "pin-9876"}}));
    QVERIFY(!terminals.connectData());  // not connected: nothing to change
    const Json reply = Json::parse(R"({"id":"c","number":1,"rabbit_mq_config":{"user":"u","password":"secret-pw","vhost":"v","host":"h","port":"1"},
                                       "config":{"data":{"session_timeout_minutes":240,"settings_pin":"pin-1111"}},"attributes":[],"tasks":[]})");
    terminals.setData(ConnectResponse::fromJson(JsonReader(reply)));
    QCOMPARE(terminals.getSettingsPin().value_or(QString()), QStringLiteral("pin-1111"));
    rabbit_->onMessage(configMessage(me(), Json{{"session_timeout_minutes", 10}, {"settings_pin", "pin-9876"}}));
    QCOMPARE(terminals.getSettingsPin().value_or(QString()), QStringLiteral("pin-9876"));
    // An update without a PIN does not keep the earlier one: the setting goes from pin-9876 to the
    // product's default.
    rabbit_->onMessage(configMessage(me(), Json{{"session_timeout_minutes", 10}}));
    QCOMPARE(terminals.getSettingsPin().value_or(QString()), QStringLiteral("4321"));
    // Covers both PINs sent and the broker password from the connect reply, over everything logged
    // in the test.
    for (const QString& line : home_->log->lines) {
      for (const char* secret : {"pin-9876", "pin-1111", "secret-pw"}) QVERIFY2(!line.contains(secret), qPrintable(line));
    }
  }

  // The expected values are three quarters of the timeout, rounded: 240 gives 180, 10 gives 7.5
  // and so 8, and 1 gives 0.75 and so 1, which keeps the threshold above zero.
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
    // The empty middle field must not turn into an attribute with an empty value.
    payload.payload.terminalInfo.restaurant = {"Ромашка", "", "Москва"};
    payload.payload.terminalInfo.terminal = {"t1", "Касса 1"};
    di<ServicePayloads>().setData(payload);
    QStringList keys;
    for (const Attribute& a : di<ServiceTerminals>().connectAttributes(QString())) {
      QVERIFY(!a.value.empty());
      keys << QString::fromStdString(a.key);
    }
    // Compares the whole list, order included, so an added, missing or moved attribute fails here.
    QCOMPARE(keys, QStringList({"Device.os", "Device.DeviceGuid", "Iiko.Restaurant.Address", "Iiko.Restaurant.Name",
                                "Iiko.Terminal.Name"}));
  }
};

// Needs no display, but still provides the application object for the event loop that the batch
// test waits in.
QTEST_GUILESS_MAIN(TestRabbitAcceptance)
#include "test_rabbit_acceptance.moc"

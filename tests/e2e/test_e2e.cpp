#include "tests/common/TestContext.h"
#include "tests/e2e/DisplayProcess.h"
#include "tests/e2e/PosSimProcess.h"

#include <QRegularExpression>
#include <QTemporaryDir>
#include <QtTest>

// pos-sim (with its broker) and the display, as a field engineer would run them.
class TestEndToEnd : public QObject {
  Q_OBJECT

  QTemporaryDir dir_;
  // Declared after dir_, whose path it needs. Destruction runs backwards: display, simulator, then
  // the folder both write to.
  PosSimProcess sim_{dir_.filePath(QStringLiteral("state"))};
  DisplayProcess display_{dir_.filePath(QStringLiteral("home"))};

  QString displayLog() const { return display_.log(); }
  int post(const QString& path, const Json& body) { return sim_.post(path, body); }
  bool waitForLog(const QString& text, int times = 1, int timeoutMs = 90000) const {
    return display_.waitForLog(text, times, timeoutMs);
  }
  bool waitForLogSince(const QDateTime& since, const QString& text, int timeoutMs) const {
    return display_.waitForLogSince(since, text, timeoutMs);
  }
  Json received(const QString& kind) { return sim_.get(QStringLiteral("/control/received/") + kind); }

  static Json context(const std::string& orderId) {
    return TestContext::load("empty_order").set("/terminalId", "PLUGIN").set("/order/id", orderId);
  }

  // Waits until one stored report or push satisfies the test.
  bool waitForReceived(const QString& kind, const std::function<bool(const Json&)>& test, int timeoutMs = 90000) {
    QElapsedTimer waited;
    waited.start();
    while (waited.elapsed() < timeoutMs) {
      // The full list is fetched each round, so items stored before the call count too. An answer
      // that isn't an array, such as one that failed to parse, just leads to another round.
      const Json all = received(kind);
      if (all.is_array())
        for (const Json& item : all)
          if (test(item)) return true;
      QTest::qWait(500);
    }
    return false;
  }

 private slots:
  void initTestCase() {
    QByteArray output;
    QVERIFY2(sim_.start({QStringLiteral("--no-script")}, &output), output.constData());
    plugin_ = sim_.stateJson(QStringLiteral("launch-payload.json")).at("connection").at("terminal_id").get<std::string>();

    // Pushes every 10 s instead of every five minutes, so that the run sees several.
    Json settings = sim_.stateJson(QStringLiteral("display-config.json"));
    settings["log_push_interval_seconds"] = 10;
    QFile settingsFile(sim_.statePath(QStringLiteral("display-config.json")));
    QVERIFY(settingsFile.open(QIODevice::WriteOnly | QIODevice::Truncate));
    settingsFile.write(QByteArray::fromStdString(settings.dump(2)));
    settingsFile.close();
    settings_ = settings;

    QVERIFY(display_.startPairedWith(sim_));
  }

  void cleanupTestCase() {
    display_.stop();
    sim_.stop();
    // Fails if the simulator had to be killed or crashed, as opposed to ending by itself when
    // asked.
    QCOMPARE(sim_.exitStatus(), QProcess::NormalExit);
  }

  void pairsConnectsAndSubscribes() {
    QVERIFY2(waitForLog("[ServiceRabbit.onConnected] onConsumer Channel"), qPrintable(displayLog()));
    QVERIFY2(waitForLog("sendSubscribe[ручной] ответ status[3]"), qPrintable(displayLog()));
  }

  void appliesAPublishedContext() {
    Json body = context("order-1");
    body["terminalId"] = plugin_;
    QCOMPARE(post("/control/context", body), 200);
    QVERIFY2(waitForLog("orderId[order-1]"), qPrintable(displayLog()));
  }

  // A body of 200,000 keys, a name of 10,000 emoji, then a storm of 5,000 contexts: the
  // display's event loop never stands still for a second, and the storm's last context is
  // the one drawn.
  void staysResponsiveUnderManyKeysAndAStorm() {
    const QDateTime since = QDateTime::currentDateTime().addMSecs(-1);
    const std::string me = sim_.get(QStringLiteral("/control/state"))["displays"][0]["terminal_id"].get<std::string>();
    std::string body = "{\"method\": \"create_task\", \"data\": {\"terminal_id\": \"" + me +
                       "\", \"component_key\": \"vistel-app\", \"method\": \"vistel_update_context\", \"payload\": "
                       "{\"terminalId\": \"" + plugin_ + "\", \"extra\": {";
    for (int i = 0; i < 200000; ++i) body += (i ? ",\"k" : "\"k") + std::to_string(i) + "\": 0";
    body += "}}}}";
    QCOMPARE(sim_.post(QStringLiteral("/control/publish"), QByteArray::fromStdString(body)), 200);
    QVERIFY2(waitForLogSince(since, "has more than 1000 keys", 30000), qPrintable(displayLog()));

    Json named = context("long-name");
    named["terminalId"] = plugin_;
    std::string emoji;
    for (int i = 0; i < 10000; ++i) emoji += "\xF0\x9F\x8D\x95";
    named["order"]["orderItems"] = Json::array({Json{{"primary", Json{{"name", emoji}, {"cost", 100}}}}});
    QCOMPARE(post("/control/context", named), 200);
    QVERIFY2(waitForLogSince(since, "orderId[long-name]", 30000), qPrintable(displayLog().right(4000)));
    QVERIFY(waitForLogSince(since, "Контекст исправлен при декодировании обрезаноТекстов[1]", 1000));

    QCOMPARE(post("/control/soak", Json{{"action", "start"}, {"count", 5000}, {"per_second", 3000}, {"seed", 1}}), 200);
    QElapsedTimer storm;
    storm.start();
    while (sim_.get(QStringLiteral("/control/state"))["soak"].value("running", false) && storm.elapsed() < 120000) QTest::qWait(200);
    Json last = context("storm-last");
    last["terminalId"] = plugin_;
    QCOMPARE(post("/control/context", last), 200);
    QVERIFY2(waitForLogSince(since, "orderId[storm-last]", 30000), qPrintable(displayLog().right(4000)));
    QVERIFY2(waitForLogSince(since, "Контексты заменены более новым до показа", 1000), qPrintable(displayLog().right(4000)));
    QVERIFY2(!waitForLogSince(since, "Цикл событий стоял", 100), qPrintable(displayLog().right(4000)));
  }

  void recoversFromAClosedConnectionWithARevokedToken() {
    // Revoked before the connections close, so that the reconnect can't slip through with a token
    // that is still valid.
    QCOMPARE(post("/control/fault", Json{{"target", "token"}, {"action", "revoke"}}), 200);
    QCOMPARE(post("/control/close-connections", Json::object()), 200);
    QVERIFY2(waitForLog("полный реконнект успешен"), qPrintable(displayLog()));
    Json body = context("order-2");
    body["terminalId"] = plugin_;
    QCOMPARE(post("/control/context", body), 200);
    QVERIFY2(waitForLog("orderId[order-2]"), qPrintable(displayLog()));
    const QString log = displayLog();
    QVERIFY(!log.contains("Unhandled error"));
  }

  // The broker crashes under a consuming display and comes back: the display finds it
  // again by itself and applies the next context.
  void recoversFromABrokerCrash() {
    // Taken before the kill and set back 1 ms: at 12:00:05.250, lines stamped .249 or later count.
    const QDateTime killedAt = QDateTime::currentDateTime().addMSecs(-1);
    QCOMPARE(post("/control/broker", Json{{"action", "kill"}}), 200);
    QVERIFY2(waitForLogSince(killedAt, "Ошибка потока Rabbit consumer", 60000), qPrintable(displayLog()));
    // The previous test already logged the same success text, so only lines from the restart
    // onwards may prove this recovery.
    const QDateTime restartedAt = QDateTime::currentDateTime().addMSecs(-1);
    QCOMPARE(post("/control/broker", Json{{"action", "restart"}}), 200);
    QVERIFY2(waitForLogSince(restartedAt, "полный реконнект успешен", 180000), qPrintable(displayLog()));
    Json body = context("order-3");
    body["terminalId"] = plugin_;
    QCOMPARE(post("/control/context", body), 200);
    QVERIFY2(waitForLog("orderId[order-3]", 1, 60000), qPrintable(displayLog()));
  }

  // The display's queue deleted on the broker: the broker cancels the consumer, and the full
  // reconnect goes through the terminals service, whose connect declares the queue again.
  void recoversFromADeletedQueue() {
    const QDateTime deletedAt = QDateTime::currentDateTime().addMSecs(-1);
    QCOMPARE(post("/control/delete-queues", Json::object()), 200);
    QVERIFY2(waitForLogSince(deletedAt, "ServiceReconnectManager[rabbit_consumer_done]: запрос полного реконнекта", 60000),
             qPrintable(displayLog()));
    QVERIFY2(waitForLogSince(deletedAt, "полный реконнект успешен", 90000), qPrintable(displayLog()));
    Json body = context("order-after-delete");
    body["terminalId"] = plugin_;
    QCOMPARE(post("/control/context", body), 200);
    QVERIFY2(waitForLog("orderId[order-after-delete]", 1, 60000), qPrintable(displayLog()));
  }

  void shipsItsLogToTheLogService() {
    const bool shipped = waitForReceived(QStringLiteral("loki"), [](const Json& push) {
      for (const Json& stream : push["body"]["streams"]) {
        if (stream["stream"].value("guest_id", std::string()).empty()) continue;
        for (const Json& value : stream["values"])
          if (value[1].get<std::string>().find("onConsumer Channel") != std::string::npos) return true;
      }
      return false;
    });
    QVERIFY2(shipped, received(QStringLiteral("loki")).dump().c_str());
  }

  // An order id longer than Loki takes as a label value (2048) goes out within 1024 bytes (the
  // context's texts are already bounded when it is read), and the push is stored.
  void cutsLongLabelValues() {
    const std::string longId(2100, 'L');
    Json body = context(longId);
    body["terminalId"] = plugin_;
    QCOMPARE(post("/control/context", body), 200);
    const bool shipped = waitForReceived(QStringLiteral("loki"), [](const Json& push) {
      for (const Json& stream : push["body"]["streams"]) {
        const std::string id = stream["stream"].value("context_orderId", std::string());
        if (id.size() >= 100 && id.size() <= 1024 && id == std::string(id.size(), 'L')) return true;
      }
      return false;
    });
    QVERIFY2(shipped, received(QStringLiteral("loki")).dump().c_str());
  }

  // A body beyond the message limit is not decoded, but it is reported as any body that
  // does not decode.
  void reportsAnOversizedBody() {
    // Published as it comes: a JSON string of 5 MiB and its quotes.
    QCOMPARE(post("/control/publish", Json(std::string(5 * 1024 * 1024, 'x'))), 200);
    QVERIFY2(waitForLog("Failed decode payload [size 5242882"), qPrintable(displayLog()));
    const bool reported = waitForReceived(QStringLiteral("sentry"), [](const Json& report) {
      return report.contains("items") && !report["items"].empty() &&
             report["items"][0]["payload"].dump().find("message of 5242882 bytes exceeds the limit") != std::string::npos;
    });
    QVERIFY2(reported, received(QStringLiteral("sentry")).dump().c_str());
  }

  // The subscription task fails: the broker crash above already had a connect failure
  // reported, and the client sends one report per kind of failure a minute.
  void reportsAForcedBackendFailure() {
    // The reply's detail becomes a tag: Sentry drops tags over 200 characters or with a line break.
    const std::string detail = "first line\n" + std::string(333, 'd');
    QCOMPARE(post("/control/fault", Json{{"target", "tasks"}, {"status", 500}, {"count", 1}, {"body", Json{{"detail", detail}}}}), 200);
    QCOMPARE(post("/control/close-connections", Json::object()), 200);
    const bool reported = waitForReceived(QStringLiteral("sentry"), [](const Json& report) {
      if (!report.contains("items") || report["items"].empty()) return false;
      const Json& event = report["items"][0]["payload"];
      if (!event.is_object() || !event.contains("tags") || event["tags"].value("status_code", std::string()) != "500" ||
          event.value("transaction", std::string()).find("/api/v1/terminals/") != 0)
        return false;
      const std::string tag = event["tags"].value("error_message", std::string());
      return tag.size() == 200 && tag.rfind("first line d", 0) == 0 && tag.find('\n') == std::string::npos;
    });
    QVERIFY2(reported, qPrintable(received(QStringLiteral("sentry")).dump().c_str() + displayLog()));
    QVERIFY2(waitForLog("полный реконнект успешен", 2), qPrintable(displayLog()));
  }

  // Everything the log and error services received: no credential of the deployment, no
  // token, no settings PIN.
  void nothingReceivedCarriesASecret() {
    // One more push after the failure, so that its log lines are in the scan too.
    const size_t pushes = received(QStringLiteral("loki")).size();
    // The item is ignored; the lambda only serves to poll the count. With 3 pushes at the start,
    // it passes at 4.
    QVERIFY(waitForReceived(QStringLiteral("loki"), [pushes, this](const Json&) {
      return received(QStringLiteral("loki")).size() > pushes;
    }));
    const QString everything = QString::fromStdString(received(QStringLiteral("loki")).dump() + "\n" +
                                                      received(QStringLiteral("sentry")).dump());
    // Shows that the failure's lines are in the scanned text; otherwise the searches below could
    // pass for lack of content.
    QVERIFY(everything.contains(QStringLiteral("status code: 500")));
    QStringList secrets;
    // Absent and empty settings are skipped, because contains() finds an empty string in any text.
    for (const char* key : {"auth_password", "log_push_password", "config_backend_key", "figma_token"})
      if (settings_.contains(key) && !settings_[key].get<std::string>().empty()) secrets << QString::fromStdString(settings_[key].get<std::string>());
    // The key of the DSN is its user part, the piece before the @.
    const QUrl dsn(QString::fromStdString(settings_["error_reporting_dsn"].get<std::string>()));
    secrets << dsn.userName();
    for (const QString& secret : secrets) {
      // A shorter value could turn up by chance and prove nothing.
      QVERIFY(secret.size() >= 8);
      // Three characters identify the credential without printing it in the test output.
      QVERIFY2(!everything.contains(secret), qPrintable(QStringLiteral("a credential was sent: ") + secret.left(3) + u'.'));
    }
    const QString pin = QString::fromStdString(settings_["default_settings_pin"].get<std::string>());
    // The bare digits could be part of a timestamp or id, so they count only in quotes or at most
    // 16 non-digits after "pin". For a PIN of 4711, "settings_pin=4711" is a hit and "took 4711
    // ms" isn't.
    const QRegularExpression pinShown(QStringLiteral("(pin[^0-9\\n]{0,16}%1|\\\"%1\\\")").arg(pin), QRegularExpression::CaseInsensitiveOption);
    QVERIFY2(!pinShown.match(everything).hasMatch(), qPrintable(pinShown.match(everything).captured(0)));
    // Finds credentials by shape, including ones not in the settings: a Bearer token of 8 or more
    // characters, or a named field with a value of 3 or more. The optional backslashes allow for
    // quotes escaped by dump(). Masked values pass: "password=***" is no hit, "password=abc" is.
    const QRegularExpression credential(QStringLiteral(
        "(Bearer\\s+(?!\\*\\*\\*)[A-Za-z0-9._~+/-]{8,}|(password|client_secret|access_token|refresh_token|settings_pin)\\\\?[\"']?\\s*[:=]\\s*\\\\?[\"']?(?!\\*\\*\\*)[^\\s\"'\\\\,&}\\]]{3,})"),
        QRegularExpression::CaseInsensitiveOption);
    const QRegularExpressionMatch found = credential.match(everything);
    QVERIFY2(!found.hasMatch(), qPrintable(found.captured(0)));
  }

  // A clean end pushes the lines still pending, the last one included, without waiting for
  // the next push.
  void aCleanEndShipsTheLastLines() {
    display_.stop();
    const bool shipped = waitForReceived(
        QStringLiteral("loki"),
        [](const Json& push) { return push["body"].dump().find("Работа завершена") != std::string::npos; }, 10000);
    QVERIFY2(shipped, received(QStringLiteral("loki")).dump().c_str());
  }

 private:
  std::string plugin_;
  Json settings_;
};

// No GUI application is needed here, as the display draws in its own process.
QTEST_GUILESS_MAIN(TestEndToEnd)
#include "test_e2e.moc"

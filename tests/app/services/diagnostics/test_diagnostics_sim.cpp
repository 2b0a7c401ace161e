// Log shipping and error reports against pos-sim's Loki and error-service endpoints, with
// the sender's timers on a manual clock and the simulator's faults for the failures: every
// line arrives once or is counted, and a burst of failures is a few reports and the counts.
#include "tests/common/LinkServices.h"
#include "tests/common/TestContext.h"
#include "tests/common/TestSupport.h"
#include "tests/e2e/PosSimProcess.h"

#include "app/services/diagnostics/LogSenderOutput.h"
#include "app/services/diagnostics/ServiceDiagnostics.h"
#include "app/services/link/ServiceDevice.h"
#include "app/services/images/ServiceImageCache.h"
#include "app/services/link/ServicePayloads.h"
#include "app/di/ErrorReportingSetup.h"
#include "app/di/LogStreamLabels.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/diagnostics/ServiceLogSender.h"
#include "app/services/link/ServiceTerminals.h"
#include "branding/config/ConfigProduct.h"
#include "branding/config/SettingsKeys.h"
#include "support/app/GuardedApplication.h"
#include "support/app/Registry.h"
#include "support/libs/rest/HttpClientBuilder.h"
#include "support/libs/rest/RestClientBase.h"
#include "support/libs/logger/Log.h"
#include "support/app/LoggerSetup.h"
#include "support/libs/rest/TlsTrust.h"
#include "support/libs/sentry/SentryClient.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/CaughtErrors.h"
#include "support/utils/DateTimeText.h"
#include "support/utils/UnhandledErrors.h"
#include "support/utils/ManualClock.h"
#include "support/wrappers/WrapperPackageInfo.h"

#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QRandomGenerator>
#include <QScopeGuard>
#include <algorithm>
#include <set>
#include <QTemporaryDir>
#include <QUrlQuery>
#include <QUuid>
#include <QtTest>

using namespace std::chrono_literals;

namespace {

Json readJson(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  return Json::parse(file.readAll().toStdString(), nullptr, false);
}

bool waitUntil(const std::function<bool()>& done, int limitMs = 15000) {
  QElapsedTimer waited;
  waited.start();
  while (!done()) {
    if (waited.elapsed() > limitMs) return false;
    QTest::qWait(20);
  }
  return true;
}

LogEvent logEvent(const QString& message, std::chrono::system_clock::time_point time = std::chrono::system_clock::now()) {
  LogEvent e;
  e.message = message;
  e.time = time;
  return e;
}

QString localText(std::chrono::system_clock::time_point time) {
  return DateTimeText::defaultText(QDateTime::fromMSecsSinceEpoch(
      std::chrono::duration_cast<std::chrono::milliseconds>(time.time_since_epoch()).count()));
}

// The messages of the newest push.
QStringList lastPushMessages(const Json& pushes) {
  QStringList messages;
  if (pushes.empty()) return messages;
  for (const Json& value : pushes.back()["body"]["streams"][0]["values"])
    messages << QString::fromStdString(value[1].get<std::string>());
  return messages;
}

const char* kPayload =
    "{\"seconds_left\":1,\"payload\":{\"connection\":{\"terminal_id\":\"plugin-1\",\"component_name\":\"iiko-plugin\"},"
    "\"terminal_info\":{\"terminal\":{\"id\":\"t1\",\"name\":\"Касса 1\"},\"terminal_group\":{\"id\":\"g1\",\"name\":\"Зал\"},"
    "\"restaurant\":{\"name\":\"Ромашка\",\"company_name\":\"ООО Ромашка\",\"address\":\"Москва\"}}}}";

std::string nanos(const LogEvent& e) {
  return std::to_string(std::chrono::duration_cast<std::chrono::microseconds>(e.time.time_since_epoch()).count() * 1000);
}

class PathClient : public RestClientBase {
 public:
  PathClient(const QString& base, const QString& caFile)
      : RestClientBase(HttpClientBuilder::instanceClient(nullptr, [](HttpRequestOptions&) {}), base) {
    httpClient().setSslConfiguration(TlsTrust::configuration(caFile));
  }
  Future<Json> get(const QString& path, const QString& token) {
    HttpRequestOptions options;
    options.setHeader(QStringLiteral("Authorization"), QStringLiteral("Bearer ") + token);
    return fetchObject(std::move(options), path);
  }
};

}  // namespace

class TestDiagnosticsSim : public QObject {
  Q_OBJECT

  QTemporaryDir state_;
  PosSimProcess sim_{state_.path()};
  QString control_;
  std::shared_ptr<Config> config_;
  std::unique_ptr<TestHome> home_;
  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<SentryClient> reporter_;
  std::unique_ptr<ServiceLogSender> sender_;
  QNetworkAccessManager network_;

  QByteArray call(const QByteArray& method, const QString& url, const QByteArray& body = {},
                  const QList<QPair<QByteArray, QByteArray>>& headers = {}) {
    QNetworkRequest request{QUrl(url)};
    request.setSslConfiguration(TlsTrust::configuration(config_ ? config_->caCertificatesFile : QString()));
    for (const auto& [name, value] : headers) request.setRawHeader(name, value);
    QNetworkReply* reply = network_.sendCustomRequest(request, method, body);
    QEventLoop loop;
    connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
    loop.exec();
    reply->deleteLater();
    return reply->readAll();
  }
  Json received(const char* kind) {
    return Json::parse(call("GET", control_ + QStringLiteral("/control/received/") + QLatin1String(kind)).toStdString(), nullptr, false);
  }
  void fault(const Json& command) {
    const Json state = Json::parse(call("POST", control_ + QStringLiteral("/control/fault"), QByteArray::fromStdString(command.dump())).toStdString(), nullptr, false);
    QVERIFY2(state.is_object() && state.contains("services"), state.dump().c_str());
  }
  // Runs the sender's clock to its next push and waits for the push to end.
  void pushAfter(std::chrono::seconds wait) {
    clock_->advance(wait - 1s);
    QVERIFY(!sender_->isPushing());
    clock_->advance(1s);
    QVERIFY(sender_->isPushing());
    QVERIFY(waitUntil([this] { return !sender_->isPushing(); }));
    QVERIFY(sender_->isTimerArmed());
  }
  // The stored reports whose JSON holds the marker.
  int reportsWith(const QString& marker) {
    int n = 0;
    for (const Json& report : received("sentry")) n += QString::fromStdString(report.dump()).contains(marker) ? 1 : 0;
    return n;
  }
  // The stored reports whose exception text holds the marker (held-back counts name kinds too).
  int reportsOf(const QString& marker) {
    int n = 0;
    for (const Json& report : received("sentry")) {
      const Json& values = report["items"][0]["payload"]["exception"]["values"];
      n += values.is_array() && QString::fromStdString(values.back()["value"].get<std::string>()).contains(marker) ? 1 : 0;
    }
    return n;
  }
  Json lastReportPayload() {
    const Json reports = received("sentry");
    if (reports.empty()) return {};
    return reports.back()["items"][0]["payload"];
  }

 private slots:
  void initTestCase() {
    QVERIFY(state_.isValid());
    QByteArray output;
    QVERIFY2(sim_.start({QStringLiteral("--no-script")}, &output), output.constData());
    control_ = sim_.controlUrl();
    config_ = std::make_shared<ConfigProduct>(ConfigProduct::fromFile(state_.filePath(QStringLiteral("display-config.json"))));
    QVERIFY2(config_->isLoaded(), qPrintable(config_->loadError));

    home_ = std::make_unique<TestHome>();
    LinkServices::registerAll(config_);
    auto& registry = Registry::instance();
    registry.registerLazySingleton<ServiceDevice>([] { return std::make_shared<ServiceDevice>(); });
    di<ToolsStorage>().putString(QString::fromLatin1(SettingsKeys::deviceName.name), QStringLiteral("Касса у окна"));
    di<ServiceDevice>().init();
    di<ServicePayloads>().setData(RootPayload::fromJson(JsonReader(Json::parse(kPayload))));
    registry.unregister<WrapperPackageInfo>();
    registry.registerLazySingleton<WrapperPackageInfo>([] { return std::make_shared<WrapperPackageInfo>(QStringLiteral("1.0.0"), QStringLiteral("7")); });
    clock_ = std::make_shared<ManualClock>(QDateTime::currentDateTime());
    reporter_ = std::make_shared<SentryClient>(*clock_);
    registry.unregister<SentryClient>();
    registry.registerSingleton<SentryClient>(reporter_);
    QVERIFY(ErrorReportingSetup::start());
    QVERIFY(reporter_->isEnabled());
    di<ServiceDiagnostics>().install();
  }

  void init() {
    sender_ = std::make_unique<ServiceLogSender>(*clock_, LogStreamLabels::fromRegistry());
    sender_->init();
    di<ServiceAppContext>().clear();
    home_->log->lines.clear();
  }

  void cleanup() {
    sender_.reset();
    fault(Json{{"reset", true}});
  }

  void cleanupTestCase() {
    sender_.reset();
    reporter_->shutdown();
    home_.reset();
    reporter_.reset();
    sim_.stop();
  }

  void pushCarriesHeadersBodyAndLabels() {
    const auto now = std::chrono::system_clock::now();
    const LogEvent first = logEvent(QStringLiteral("first line"), now - 2s);
    const LogEvent second = logEvent(QStringLiteral("вторая строка ₽ \"quoted\""), now - 1s);
    sender_->addLog(first);
    sender_->addLog(second);
    const size_t before = received("loki").size();
    pushAfter(300s);
    QCOMPARE(sender_->pendingCount(), 0);

    const Json pushes = received("loki");
    QCOMPARE(pushes.size(), before + 1);
    const Json& push = pushes.back();
    QCOMPARE(push["tenant"].get<std::string>(), config_->logTenant.toStdString());
    Json ours = Json::array();
    for (const Json& name : push["header_names"]) {
      const QString text = QString::fromStdString(name.get<std::string>()).toLower();
      if (text == "content-type" || text == "x-scope-orgid" || text == "authorization") ours.push_back(text.toStdString());
    }
    QCOMPARE(ours.dump(), std::string(R"(["content-type","x-scope-orgid","authorization"])"));
    const Json& stream = push["body"]["streams"];
    QCOMPARE(stream.size(), size_t(1));
    const Json guestOnly{{"guest_id", di<ServiceTerminals>().terminalId().toStdString()}};
    QCOMPARE(stream[0]["stream"].dump(), guestOnly.dump());
    const Json values = Json::array({Json::array({nanos(first), first.message.toStdString()}),
                                     Json::array({nanos(second), second.message.toStdString()})});
    QCOMPARE(stream[0]["values"].dump(), values.dump());

    di<ServiceAppContext>().setContext(AppContext::fromJson(JsonReader(TestContext::load("empty_order")
                                                                           .set("/terminalId", "PLUGIN-1")
                                                                           .set("/order/id", "o-1")
                                                                           .set("/order/number", "17"))));
    sender_->addLog(logEvent(QStringLiteral("with order")));
    pushAfter(300s);
    const Json labels = received("loki").back()["body"]["streams"][0]["stream"];
    const Json expected{{"guest_id", di<ServiceTerminals>().terminalId().toStdString()},
                        {"context_terminalID", "PLUGIN-1"},
                        {"context_orderNum", "17"},
                        {"context_orderId", "o-1"}};
    QCOMPARE(labels.dump(), expected.dump());
  }

  void eventsAddedDuringAPushStayForTheNext() {
    clock_->advance(300s);  // nothing pending: the push goes anyway, with no values
    QVERIFY(sender_->isPushing());
    sender_->addLog(logEvent(QStringLiteral("during the push")));
    QVERIFY(waitUntil([this] { return !sender_->isPushing(); }));
    QCOMPARE(received("loki").back()["body"]["streams"][0]["values"].dump(), std::string("[]"));
    QCOMPARE(sender_->pendingCount(), 1);
    pushAfter(300s);
    QCOMPARE(sender_->pendingCount(), 0);
    QCOMPARE(received("loki").back()["body"]["streams"][0]["values"][0][1].get<std::string>(), std::string("during the push"));
  }

  void serverErrorKeepsTheBatchForTheNextPush() {
    sender_->addLog(logEvent(QStringLiteral("kept over a 500")));
    sender_->addLog(logEvent(QStringLiteral("too old"), std::chrono::system_clock::now() - 25h));
    fault(Json{{"target", "loki"}, {"status", 500}, {"count", 1}});
    pushAfter(300s);
    QVERIFY(home_->log->contains(QStringLiteral("Удалено старых логов: 1")));
    QVERIFY2(home_->log->contains(QStringLiteral("Ошибка при отправке логов в loki [Ошибка отправки логов код(500) [")),
             qPrintable(home_->log->joined()));
    QCOMPARE(sender_->pendingCount(), 1);
    pushAfter(300s);
    QCOMPARE(sender_->pendingCount(), 0);
    const Json values = received("loki").back()["body"]["streams"][0]["values"];
    QCOMPARE(values.size(), size_t(1));
    QCOMPARE(values[0][1].get<std::string>(), std::string("kept over a 500"));
  }

  // The service stores a push and answers too late: the display gives up at 30 s and sends
  // the lines again, under the labels of the first push, so the service can tell they are
  // the same; lines logged since go under the labels of now.
  void heldOpenPushTimesOutAndTheNextOneGoes() {
    const auto setOrder = [](const char* id) {
      di<ServiceAppContext>().setContext(AppContext::fromJson(
          JsonReader(TestContext::load("empty_order").set("/terminalId", "PLUGIN-1").set("/order/id", id))));
    };
    setOrder("before-the-time-out");
    sender_->addLog(logEvent(QStringLiteral("held")));
    fault(Json{{"target", "delay"}, {"ms", 600000}});
    clock_->advance(300s);
    QVERIFY(sender_->isPushing());
    QTest::qWait(300);
    clock_->advance(29s);
    QVERIFY(sender_->isPushing());
    clock_->advance(1s);
    QVERIFY(!sender_->isPushing());
    QVERIFY2(home_->log->contains(QStringLiteral("нет ответа за 30 с")), qPrintable(home_->log->joined()));
    QCOMPARE(sender_->pendingCount(), 1);
    fault(Json{{"target", "delay"}, {"ms", 0}});
    setOrder("after-the-time-out");
    sender_->addLog(logEvent(QStringLiteral("later")));
    pushAfter(300s);
    QCOMPARE(sender_->pendingCount(), 0);

    const Json pushes = received("loki");
    QVERIFY(pushes.size() >= 2);
    const Json& stored = pushes[pushes.size() - 2]["body"]["streams"];
    const Json& resent = pushes.back()["body"]["streams"];
    QCOMPARE(stored.size(), size_t(1));
    QCOMPARE(resent.size(), size_t(2));
    QCOMPARE(resent[0].dump(), stored[0].dump());
    QCOMPARE(resent[1]["stream"]["context_orderId"].get<std::string>(), std::string("after-the-time-out"));
    QCOMPARE(resent[1]["values"][0][1].get<std::string>(), std::string("later"));
  }

  // A clean end pushes what is pending at once, within its bound.
  void flushPushesWhatIsPending() {
    sender_->addLog(logEvent(QStringLiteral("the last line before a restart")));
    const size_t before = received("loki").size();
    QElapsedTimer took;
    took.start();
    sender_->flush();
    QVERIFY(took.elapsed() < 2500);
    QCOMPARE(sender_->pendingCount(), 0);
    const Json pushes = received("loki");
    QCOMPARE(pushes.size(), before + 1);
    QCOMPARE(pushes.back()["body"]["streams"][0]["values"][0][1].get<std::string>(), std::string("the last line before a restart"));

    // A service that does not answer holds the end for the bound only.
    sender_->addLog(logEvent(QStringLiteral("unanswered")));
    fault(Json{{"target", "delay"}, {"ms", 600000}});
    took.restart();
    sender_->flush(500ms);
    QVERIFY2(took.elapsed() < 1500, qPrintable(QString::number(took.elapsed())));
  }

  void tooFarBehindDropsOnlyTheOlderEvents_data() {
    const QDateTime limit = QDateTime::currentDateTimeUtc().addSecs(-3600);
    QTest::addColumn<QDateTime>("limit");
    QTest::addColumn<QString>("stamp");
    QTest::newRow("UTC with nanoseconds") << limit << limit.toString(Qt::ISODateWithMs).replace(u'Z', QStringLiteral("456789Z"));
    QTest::newRow("UTC whole seconds") << limit << limit.toString(Qt::ISODate);
    QTest::newRow("offset") << limit << limit.toOffsetFromUtc(3 * 3600).toString(Qt::ISODateWithMs);
  }
  void tooFarBehindDropsOnlyTheOlderEvents() {
    QFETCH(QDateTime, limit);
    QFETCH(QString, stamp);
    const auto limitTime = std::chrono::system_clock::time_point(std::chrono::milliseconds(limit.toMSecsSinceEpoch()));
    sender_->addLog(logEvent(QStringLiteral("older"), limitTime - 10s));
    sender_->addLog(logEvent(QStringLiteral("newer"), limitTime + 10s));
    const std::string body = "entry with timestamp 2020-01-01 00:00:00 +0000 UTC ignored, reason: 'entry too far behind, "
                             "oldest acceptable timestamp is: " + stamp.toStdString() + "',";
    fault(Json{{"target", "loki"}, {"status", 400}, {"count", 1}, {"body", body}});
    pushAfter(300s);
    QVERIFY2(home_->log->contains(QStringLiteral("Удаляем старые логи из-за ошибки таймстемпов")), qPrintable(home_->log->joined()));
    QVERIFY2(home_->log->contains(QStringLiteral("Удалено 1 логов старше ")), qPrintable(home_->log->joined()));
    QCOMPARE(sender_->pendingCount(), 1);
    pushAfter(300s);
    QCOMPARE(received("loki").back()["body"]["streams"][0]["values"][0][1].get<std::string>(), std::string("newer"));
  }

  void rejectedBatchIsDroppedWhileTooManyRequestsWaits() {
    sender_->addLog(logEvent(QStringLiteral("too large")));
    fault(Json{{"target", "loki"}, {"status", 413}, {"count", 1}});
    pushAfter(300s);
    QCOMPARE(sender_->pendingCount(), 0);
    QVERIFY2(home_->log->contains(QStringLiteral("Отброшено логов: [1], сервис отклонил пакет код(413)")), qPrintable(home_->log->joined()));

    sender_->addLog(logEvent(QStringLiteral("rate limited")));
    fault(Json{{"target", "loki"}, {"status", 429}, {"count", 1}, {"headers", Json{{"Retry-After", "900"}}}});
    pushAfter(300s);
    // The line kept over the 429, and the one that says the refused batch was dropped.
    QCOMPARE(sender_->pendingCount(), 2);
    pushAfter(900s);
    QCOMPARE(sender_->pendingCount(), 0);
  }

  void failedRequestIsReportedWithItsDetails() {
    const QString services = QString::fromStdString(readJson(state_.filePath(QStringLiteral("sim.json")))["services_url"].get<std::string>());
    QUrlQuery form;
    form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
    form.addQueryItem(QStringLiteral("client_id"), config_->authClientId);
    form.addQueryItem(QStringLiteral("username"), config_->authUserName);
    form.addQueryItem(QStringLiteral("password"), config_->authPassword);
    const Json token = Json::parse(call("POST", services + QStringLiteral("/realms/master/protocol/openid-connect/token"),
                                        form.toString(QUrl::FullyEncoded).toUtf8(),
                                        {{"Content-Type", "application/x-www-form-urlencoded"}}).toStdString(), nullptr, false);
    QVERIFY2(token.contains("access_token"), token.dump().c_str());
    const QString accessToken = QString::fromStdString(token["access_token"].get<std::string>());

    const QString code = QStringLiteral("NOPE%1").arg(QRandomGenerator::global()->bounded(100000));
    PathClient client(services, config_->caCertificatesFile);
    Future<Json> result = client.get(QStringLiteral("/api/v1/payload/") + code, accessToken);
    QVERIFY(waitUntil([&] { return result.isDone(); }));
    try {
      std::rethrow_exception(result.error());
    } catch (const HttpException& e) {
      QVERIFY(e.response());
      QCOMPARE(e.response()->statusCode, 404);
      di<ServiceDiagnostics>().reportFailedRequest(e, ServiceDiagnostics::BodyLimit::Small, ServiceDiagnostics::BodyLimit::Small);
    }
    QVERIFY(waitUntil([&] { return reportsWith(code) == 1; }));
    const Json event = lastReportPayload();
    QCOMPARE(event["exception"]["values"][0]["value"].get<std::string>(),
             QString(QStringLiteral("Failed GET ") + services + QStringLiteral("/api/v1/payload/") + code +
                     QStringLiteral(",  status code: 404")).toStdString());
    QCOMPARE(event["transaction"].get<std::string>(), QString(QStringLiteral("/api/v1/payload/") + code).toStdString());
    QCOMPARE(event["tags"]["status_code"].get<std::string>(), std::string("404"));
    QCOMPARE(event["request"]["headers"]["Authorization"].get<std::string>(), std::string("***"));
    QVERIFY(event["contexts"]["response"]["body_size"].get<int>() > 0);
    QCOMPARE(event["release"].get<std::string>(), std::string("guest-display@1.0.0.7"));
    QVERIFY(!QString::fromStdString(received("sentry").dump()).contains(accessToken));
  }

  void unhandledErrorInATimerIsReportedOnce() {
    const QString marker = QStringLiteral("timer-failure-") + QUuid::createUuid().toString(QUuid::Id128);
    QTimer::singleShot(0, [marker] { throw std::runtime_error(marker.toStdString()); });
    QVERIFY(waitUntil([&] { return reportsWith(marker) >= 1; }));
    QTest::qWait(500);
    QCOMPARE(reportsWith(marker), 1);
    QCOMPARE(home_->log->count(QStringLiteral("Unhandled error: ") + marker), 1);
    const Json exception = lastReportPayload()["exception"]["values"][0];
    QCOMPARE(exception["type"].get<std::string>(), std::string("UnhandledError"));
    QCOMPARE(exception["value"].get<std::string>(), marker.toStdString());
  }

  void tooManyRequestsPausesReporting() {
    fault(Json{{"target", "sentry"}, {"status", 429}, {"count", 1}, {"headers", Json{{"Retry-After", "60"}}}});
    const int droppedBefore = reporter_->dropped();
    reporter_->captureUnhandled(QStringLiteral("refused-by-rate-limit"), QString(), true);
    QVERIFY(waitUntil([this] { return reporter_->queued() == 0 && reporter_->pausedUntil().has_value(); }));
    reporter_->captureUnhandled(QStringLiteral("dropped-while-paused"), QString(), true);
    QCOMPARE(reporter_->dropped(), droppedBefore + 1);
    QCOMPARE(reporter_->queued(), 0);
    // The pause is a steady span: the wall clock set back an hour meanwhile does not lengthen it.
    clock_->stepWall(-1h);
    clock_->advance(61s);
    reporter_->captureUnhandled(QStringLiteral("sent-after-the-pause"), QString(), true);
    QVERIFY(waitUntil([this] { return reportsWith(QStringLiteral("sent-after-the-pause")) == 1; }));
    QCOMPARE(reportsOf(QStringLiteral("dropped-while-paused")), 0);
  }

  // A 429 whose rate limits name other categories only (transactions) pauses nothing: the
  // next error report goes at once, as the service's own clients do.
  void aLimitOnOtherCategoriesLeavesErrorReportsGoing() {
    fault(Json{{"target", "sentry"}, {"status", 429}, {"count", 1},
               {"headers", Json{{"Retry-After", "60"}, {"X-Sentry-Rate-Limits", "60:transaction:organization"}}}});
    const QString first = QStringLiteral("limited-transactions-") + QUuid::createUuid().toString(QUuid::Id128);
    reporter_->captureUnhandled(first, QString(), true);
    QVERIFY(waitUntil([this] { return reporter_->queued() == 0; }));
    QVERIFY(!reporter_->pausedUntil().has_value() || *reporter_->pausedUntil() <= clock_->steadyNow());
    const QString second = QStringLiteral("sent-despite-the-limit-") + QUuid::createUuid().toString(QUuid::Id128);
    reporter_->captureUnhandled(second, QString(), true);
    QVERIFY(waitUntil([&] { return reportsWith(second) == 1; }));
  }

  // "Сохранять логи в файл" on at the start, or switched: the cached lines are written again
  // to the cache and the file, and Loki still gets each line once, with its own time.
  void fileLoggingSwitchShipsEachLineOnce_data() {
    QTest::addColumn<QList<bool>>("switches");
    QTest::newRow("start with file logging on") << QList<bool>{true};
    QTest::newRow("switched on, off and on") << QList<bool>{true, false, true};
  }
  void fileLoggingSwitchShipsEachLineOnce() {
    QFETCH(QList<bool>, switches);
    auto& registry = Registry::instance();
    registry.registerSingleton<ServiceLogSender>(std::shared_ptr<ServiceLogSender>(sender_.get(), [](ServiceLogSender*) {}));
    LoggerSetup::registerLogger(false, FileLimits{}, {home_->log, std::make_shared<LogSenderOutput>()});
    const auto shippingOff = qScopeGuard([&] {
      registry.unregister<ServiceLogSender>();
      LoggerSetup::registerLogger(false, FileLimits{}, {home_->log});
    });
    const QString marker = QStringLiteral("switch-") + QUuid::createUuid().toString(QUuid::Id128) + u'-';
    for (int i = 0; i < 3; ++i) logI(marker + QString::number(i));
    const auto beforeSwitch = std::chrono::system_clock::now();
    const auto switchTo = [](bool on) {
      bool replayed = false;
      LoggerSetup::updateLogger(on, [&] { replayed = true; });
      return waitUntil([&] { return replayed; }, 60000);
    };
    for (bool on : switches) QVERIFY(switchTo(on));
    logI(marker + QStringLiteral("after"));
    pushAfter(300s);

    QStringList shipped;
    qint64 firstTime = 0;
    const Json pushes = received("loki");
    for (const Json& value : pushes.back()["body"]["streams"][0]["values"]) {
      const QString message = QString::fromStdString(value[1].get<std::string>());
      if (!message.contains(marker)) continue;
      if (shipped.isEmpty()) firstTime = QString::fromStdString(value[0].get<std::string>()).toLongLong();
      shipped << message.mid(message.indexOf(marker) + marker.size());
    }
    QCOMPARE(shipped, (QStringList{"0", "1", "2", "after"}));
    const qint64 switchNanos = std::chrono::duration_cast<std::chrono::nanoseconds>(beforeSwitch.time_since_epoch()).count();
    QVERIFY(firstTime < switchNanos);

    QVERIFY(switchTo(false));
  }

  // Lines lost to the pending bound during an outage, or with a refused batch, are counted;
  // the next push carries one line that says how many and from when to when.
  void lostLinesAreSaidWithTheNextPush_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<int>("events");
    QTest::addColumn<int>("lost");
    QTest::newRow("outage overflows the pending list") << 503 << ServiceLogSender::maxPending + 200 << 199;
    QTest::newRow("refused batch") << 413 << 3 << 3;
  }
  void lostLinesAreSaidWithTheNextPush() {
    QFETCH(int, status);
    QFETCH(int, events);
    QFETCH(int, lost);
    const auto start = std::chrono::system_clock::now() - 1h;
    std::vector<LogEvent> logged;
    for (int i = 0; i < events; ++i) {
      logged.push_back(logEvent(QStringLiteral("line-%1").arg(i), start + std::chrono::milliseconds(i)));
      sender_->addLog(logged.back());
    }
    fault(Json{{"target", "loki"}, {"status", status}, {"count", 1}});
    pushAfter(300s);
    pushAfter(300s);

    const QString said = QStringLiteral("dropped %1 log lines between %2 and %3")
                             .arg(lost)
                             .arg(localText(logged.front().time), localText(logged[size_t(lost - 1)].time));
    const QStringList messages = lastPushMessages(received("loki"));
    QCOMPARE(messages.filter(QStringLiteral("dropped ")), QStringList{said});
    QCOMPARE(messages.filter(QStringLiteral("line-")).size() + lost, events);
    QCOMPARE(home_->log->count(said), 1);
    QCOMPARE(sender_->lostCount(), 0);
  }

  // 300 pictures missing at once, 100 of them asked for again: one report, the rest counted
  // and the counts sent with the next report. Every report names its display and build.
  void missingPicturesAreOneReportAndTheCounts() {
    sender_.reset();
    clock_->advance(3601s);  // a fresh hour for the reporting limits
    QCOMPARE(reporter_->heldBack(), 0);
    const QString images = QString::fromStdString(readJson(state_.filePath(QStringLiteral("sim.json")))["services_url"].get<std::string>()) +
                           QStringLiteral("/images/missing-");
    ServiceImageCache cache(QDir(home_->path()).filePath(QStringLiteral("pictures")));
    const auto askFor = [&](int from, int to) {
      std::vector<Future<CachedPicture>> files;
      for (int i = from; i < to; ++i) files.push_back(cache.picture(images + QString::number(i) + QStringLiteral(".png")));
      return waitUntil([&] { return std::all_of(files.begin(), files.end(), [](const Future<CachedPicture>& f) { return f.isDone(); }); }, 30000);
    };
    QVERIFY(askFor(0, 300));
    QVERIFY(askFor(0, 100));
    const auto pictureReports = [this] {
      int n = 0;
      for (const Json& report : received("sentry"))
        n += report["items"][0]["payload"]["exception"]["values"][0].value("type", std::string()) == "PictureLoadError" ? 1 : 0;
      return n;
    };
    QVERIFY(waitUntil([&] { return pictureReports() == 1; }));
    QTest::qWait(300);
    QCOMPARE(pictureReports(), 1);
    QCOMPARE(reporter_->heldBack(), 399);
    const Json picture = lastReportPayload();
    QCOMPARE(picture["exception"]["values"][0]["value"].get<std::string>(), std::string("status 404"));
    QVERIFY(QString::fromStdString(picture["extra"]["picture"].get<std::string>()).startsWith(images));
    QCOMPARE(home_->log->count(QStringLiteral("Картинка не загружена [") + images), 400);

    clock_->advance(61s);
    reporter_->captureUnhandled(QStringLiteral("after-the-pictures"), QString(), true);
    QVERIFY(waitUntil([this] { return reportsOf(QStringLiteral("after-the-pictures")) == 1; }));
    const Json next = lastReportPayload();
    const Json& heldBack = next["extra"]["held_back"];
    QCOMPARE(heldBack["reports"].get<int>(), 399);
    QCOMPARE(heldBack["by_fingerprint"].size(), size_t(1));
    QVERIFY(QString::fromStdString(heldBack["by_fingerprint"].begin().key()).startsWith(QStringLiteral("PictureLoadError status")));
    QCOMPARE(reporter_->heldBack(), 0);

    for (const Json& event : {picture, next}) {
      QCOMPARE(event["server_name"].get<std::string>(), std::string("Касса у окна"));
      QCOMPARE(event["tags"]["guest_id"].get<std::string>(), di<ServiceTerminals>().terminalId().toStdString());
      QCOMPARE(event["tags"]["terminal_id"].get<std::string>(), std::string("plugin-1"));
      QCOMPARE(event["tags"]["build"].get<std::string>(), std::string("7"));
      QCOMPARE(event["contexts"]["app"]["app_version"].get<std::string>(), std::string("1.0.0"));
      QCOMPARE(event["contexts"]["app"]["app_build"].get<std::string>(), std::string("7"));
      QVERIFY(!event["contexts"]["os"]["name"].get<std::string>().empty());
    }
  }

  // Every kind of report, made through the service or a lower layer's seam: the event keeps
  // its shape, and its one frame is where the failure was caught (this file at the line of the
  // call) or what was running; a request without a response goes without a stack trace.
  void everyKindOfReportNamesItsPlace_data() {
    QTest::addColumn<QString>("kind");
    QTest::addColumn<QString>("type");
    QTest::addColumn<QString>("mechanism");
    QTest::addColumn<QString>("frame");  // "here", a described place, or empty for none
    const auto row = [](const char* name, const char* kind, const char* type, const char* mechanism,
                        const char* frame) {
      QTest::newRow(name) << QString(kind) << QString(type) << QString(mechanism) << QString(frame);
    };
    row("caught exception", "exception", "std::runtime_error", "generic", "here");
    row("caught in a lower layer", "caught", "std::runtime_error", "generic", "here");
    row("request without a response", "unanswered", "HttpException", "generic", "");
    row("unhandled, at a described place", "unhandled", "UnhandledError", "unhandled",
        "event 1 dispatched to QTimer(renewal)");
    row("unhandled in a lower layer", "unhandled here", "UnhandledError", "unhandled", "here");
    row("picture failure", "picture", "PictureLoadError", "picture", "");
  }
  void everyKindOfReportNamesItsPlace() {
    QFETCH(QString, kind);
    QFETCH(QString, type);
    QFETCH(QString, mechanism);
    QFETCH(QString, frame);
    clock_->advance(61s);
    const QString marker = QStringLiteral("place-") + QUuid::createUuid().toString(QUuid::Id128);
    const auto error = std::make_exception_ptr(std::runtime_error(marker.toStdString()));
    auto& diagnostics = di<ServiceDiagnostics>();
    int line = 0;
    if (kind == "exception") {
      line = __LINE__ + 1;
      diagnostics.reportException(error);
    } else if (kind == "caught") {
      line = __LINE__ + 1;
      CaughtErrors::report(error);
    } else if (kind == "unanswered") {
      diagnostics.reportUnansweredRequest(
          std::make_exception_ptr(HttpException(HttpException::Kind::ConnectionError, {}, marker)));
    } else if (kind == "unhandled") {
      diagnostics.reportUnhandled(marker, frame);
    } else if (kind == "unhandled here") {
      line = __LINE__ + 1;
      UnhandledErrors::report(marker);
    } else {
      diagnostics.reportPictureFailure(QStringLiteral("https://cdn.example/") + marker + QStringLiteral(".png"),
                                       marker);
    }
    QVERIFY(waitUntil([&] { return reportsOf(marker) == 1; }));
    const Json event = lastReportPayload();

    std::set<std::string> fields;
    for (const auto& [key, value] : event.items()) fields.insert(key);
    std::set<std::string> expected{"contexts", "environment", "event_id",    "exception", "level",    "platform",
                                   "release",  "sdk",         "server_name", "tags",      "timestamp"};
    if (kind == "picture") expected.insert("extra");
    QCOMPARE(fields, expected);
    QCOMPARE(event["level"].get<std::string>(), std::string("error"));
    QCOMPARE(event["exception"]["values"].size(), size_t(1));
    const Json& exception = event["exception"]["values"][0];
    QCOMPARE(exception["type"].get<std::string>(), type.toStdString());
    QVERIFY2(QString::fromStdString(exception["value"].get<std::string>()).contains(marker), exception.dump().c_str());
    QCOMPARE(exception["mechanism"], (Json{{"type", mechanism.toStdString()}, {"handled", true}}));
    if (frame.isEmpty()) {
      QVERIFY2(!exception.contains("stacktrace"), exception.dump().c_str());
      return;
    }
    const Json& frames = exception["stacktrace"]["frames"];
    QCOMPARE(exception["stacktrace"].size(), size_t(1));
    QCOMPARE(frames.size(), size_t(1));
    QCOMPARE(frames[0].size(), size_t(1));
    const QString function = QString::fromStdString(frames[0]["function"].get<std::string>());
    if (frame != "here") {
      QCOMPARE(function, frame);
      return;
    }
    const QString file = QStringLiteral("tests/app/services/diagnostics/test_diagnostics_sim.cpp");
    QVERIFY2(function.startsWith(QStringLiteral("%1:%2 in ").arg(file).arg(line)), qPrintable(function));
    QVERIFY2(function.contains(QStringLiteral("TestDiagnosticsSim::everyKindOfReportNamesItsPlace")),
             qPrintable(function));
    QVERIFY(QFileInfo::exists(sourcePath(file)));
  }
};

int main(int argc, char** argv) {
  GuardedApplication application(argc, argv);
  TestDiagnosticsSim test;
  return QTest::qExec(&test, argc, argv);
}

#include "test_diagnostics_sim.moc"

// The terminal session's subscription against a real https server on loopback: the task
// replies, and the subscription timer walked with an injected clock (skip, renew, 5-minute
// retries, the alert after an hour, the full reconnect without connect data).
#include "tests/app/api/TestBackend.h"
#include "tests/common/LinkServices.h"
#include "tests/common/TestSupport.h"

#include "app/api/AuthRestClient.h"
#include "app/api/TerminalsRestClient.h"
#include "app/dialogs/Dialogs.h"
#include "app/models/link/FailedSubscribeError.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServiceDevice.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceRabbit.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "app/services/link/ServiceTerminals.h"
#include "app/services/link/TerminalLinkWiring.h"
#include "branding/config/Config.h"
#include "support/app/Registry.h"
#include "support/utils/ErrorText.h"
#include "support/utils/ManualClock.h"

#include <QtTest>

using namespace std::chrono_literals;

namespace {

// Both token lifetimes are far shorter than the hours some tests walk through, so the backend
// handler gives this same reply to a /token request whenever one comes.
const QByteArray kToken =
    R"({"access_token":"tok","expires_in":300,"refresh_expires_in":1800,"refresh_token":"ref","token_type":"Bearer",)"
    R"("not-before-policy":0,"session_state":"s","scope":"profile"})";

// The result is spliced in as raw JSON, so a caller passes null, 5 or a string with its quotes.
// The status here is the task's own, apart from the HTTP status that is set beside the body in
// taskReply_.
QByteArray taskReply(int status, const QByteArray& result) {
  return R"({"id":"t1","terminal_id":"plugin-1","component_key":"plugin","relative_expiration":60,)"
         R"("method":"vistel_subscribe","status":)" +
         QByteArray::number(status) + R"(,"result":)" + result +
         R"(,"updated_at":"2026-05-01T00:00:00Z","created_at":"2026-05-01T00:00:00Z"})";
}

// Builds the connect data from JSON through fromJson. The session timeout sets the renewal time:
// the subscription is renewed once it is older than three quarters of it, so 240 minutes give 180.
ConnectResponse connectResponse(int sessionTimeoutMinutes) {
  const std::string text = R"({"id":"c1","number":7,"rabbit_mq_config":{"user":"u","password":"p","vhost":"/",)"
                           R"("host":"h","port":"5671"},"config":{"data":{"session_timeout_minutes":)" +
                           std::to_string(sessionTimeoutMinutes) + R"(}},"attributes":[],"tasks":[]})";
  const Json json = JsonReader::parse(text);
  return ConnectResponse::fromJson(JsonReader(json));
}

// Alerts the session would show, kept so the test can press their buttons.
class RecordingDialogs : public Dialogs {
 public:
  // An alert together with its close handler, held until the test presses a button.
  struct Shown {
    AlertRequest alert;
    ResultHandler onClosed;
  };
  bool canShow() const override { return true; }
  void showAlert(AlertRequest alert, ResultHandler onClosed) override { alerts.push_back({std::move(alert), std::move(onClosed)}); }
  int showProgress(bool, std::function<void()>) override { return ++lastKey; }
  void hideProgress(int) override {}
  void showNotice(const QString&, NoticeKind) override {}
  void openRoute(const QString& route, bool, ResultHandler) override { routes << route; }

  // The primary button: closes with the button's result, then runs its action.
  void pressPrimary(int index) {
    Shown& shown = alerts[index];
    // An alert that names no button result is closed with an empty string. Either handler may be
    // unset.
    if (shown.onClosed) shown.onClosed(DialogResult::of(shown.alert.onButtonTapResult.value_or(QString())));
    if (shown.alert.onButtonTap) shown.alert.onButtonTap();
  }

  std::vector<Shown> alerts;
  QStringList routes;
  int lastKey = 0;
};

}  // namespace

// One https backend serves the whole class, while init gives each test and each data row its own
// services, clock and dialogs. Two kinds of time meet here: timers move only with the manual
// clock, but requests and replies travel over real sockets and need the event loop. A test
// therefore has to advance the clock and then wait for the traffic this causes.
class TestTerminalSession : public QObject {
  Q_OBJECT

  TestBackend backend_;
  std::unique_ptr<TestHome> home_;
  std::shared_ptr<ManualClock> clock_;
  std::shared_ptr<RecordingDialogs> dialogs_;
  // Read by the backend handler at each /tasks request, so a change in the middle of a test
  // applies from the next request on.
  TestBackend::Reply taskReply_;

  ServiceTerminals& terminals() { return di<ServiceTerminals>(); }
  // A running total since init cleared the backend, which is why the expected numbers in a test
  // keep growing.
  int tasks() const { return backend_.count(QStringLiteral("/tasks")); }
  QString health() { return di<ServiceConnectionHealth>().summaryLine(); }

  // Runs the clock forward and lets the replies of the requests it started arrive.
  void advance(std::chrono::milliseconds by, int expectedTasks) {
    // Timers fire inside this call, but the requests they start are only seen once the event loop
    // runs. The expected number is the total of /tasks requests so far, not the number added by
    // this step.
    clock_->advance(by);
    QTRY_COMPARE_WITH_TIMEOUT(tasks(), expectedTasks, 15000);
    // The count shows that a request has arrived, not that its reply was handled. Without this
    // pause the clock could move on before the reply has armed the next timer.
    QTest::qWait(50);
  }

 private slots:
  void initTestCase() {
    const QString error = backend_.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
  }

  void init() {
    home_ = std::make_unique<TestHome>();
    clock_ = std::make_shared<ManualClock>(QDateTime(QDate(2026, 5, 1), QTime(9, 0)));
    dialogs_ = std::make_shared<RecordingDialogs>();
    auto& registry = Registry::instance();
    auto config = std::make_shared<Config>();
    // Both services share one backend address; the handler tells their requests apart by the end
    // of the path.
    config->authBaseUrl = backend_.baseUrl();
    config->terminalsBaseUrl = backend_.baseUrl();
    config->authPassword = QStringLiteral("pw");
    config->caCertificatesFile = backend_.caFile();
    // Uses the same clock as ServiceRabbit below, so one advance moves the timers of all of them
    // together.
    LinkServices::registerAll(config, *clock_, TerminalLinkWiring::channel());
    registry.registerSingleton<Dialogs>(dialogs_);
    registry.registerSingleton<ServiceRabbit>(std::make_shared<ServiceRabbit>(*clock_));
    ServiceAuth::registerIn(registry);
    // The lazy services are built on first use, by which time the configuration above is
    // registered.
    registry.registerLazySingleton<ServiceDevice>([] { return std::make_shared<ServiceDevice>(); });
    registry.registerLazySingleton<AuthRestClient>([] { return std::make_shared<AuthRestClient>(); });
    registry.registerLazySingleton<TerminalsRestClient>([] { return std::make_shared<TerminalsRestClient>(); });
    di<ServiceAuth>().init();
    LinkServices::pair("plugin-1");

    // The default is a successful subscription that brings no context.
    taskReply_ = {200, taskReply(3, "null")};
    // Forgets the requests of the previous test, so tasks() starts again from 0.
    backend_.clear();
    // Whatever is neither a token nor a task request, /connect included, gets a 503 but is still
    // counted.
    backend_.handler = [this](const TestBackend::Recorded& r) -> TestBackend::Reply {
      if (r.path.endsWith(QLatin1String("/token"))) return {200, kToken};
      if (r.path.endsWith(QLatin1String("/tasks"))) return taskReply_;
      return {503, R"({"error":"down"})"};
    };
  }

  void cleanup() {
    // Ends the home while clock_ still holds the clock that the services were given by reference.
    home_.reset();
  }

  // Task status 3 is a success, while 2 and 4 fail with the result as the error text. The last
  // column is the part of the health summary that counts successes and failures, and it must match
  // the summary's own wording.
  void taskReplies_data() {
    QTest::addColumn<QByteArray>("reply");
    QTest::addColumn<QString>("error");  // empty: the subscription succeeds
    QTest::addColumn<bool>("contextApplied");
    QTest::addColumn<QString>("healthCounts");

    QTest::newRow("status 3 with a context") << taskReply(3, R"({"terminalId":"plugin-1","orderOpened":true})") << QString()
                                             << true << "subscribeУспех[1] subscribeОшибки[0]";
    QTest::newRow("status 3 without a context") << taskReply(3, "null") << QString() << false
                                                << "subscribeУспех[1] subscribeОшибки[0]";
    // The call fails, yet health counts a success: the counter follows the task status, and the
    // result is only found unusable as a context after that.
    QTest::newRow("status 3 with a result that is no context")
        << taskReply(3, "5") << "is not an object" << false << "subscribeУспех[1] subscribeОшибки[0]";
    QTest::newRow("status 2 with a text") << taskReply(2, R"("busy")") << R"(FailedSubscribeError: "busy")" << false
                                          << "subscribeУспех[0] subscribeОшибки[1]";
    // A null message adds no text, so only the name of the error is expected.
    QTest::newRow("status 2 with a null message") << taskReply(2, R"({"message":null})") << "FailedSubscribeError" << false
                                                  << "subscribeУспех[0] subscribeОшибки[1]";
    QTest::newRow("status 2 with a message") << taskReply(2, R"({"message":"x"})") << R"(FailedSubscribeError: "x")"
                                             << false << "subscribeУспех[0] subscribeОшибки[1]";
    // A result that is not a string is turned into text and quoted in the same way.
    QTest::newRow("status 4 with a number") << taskReply(4, "17") << R"(FailedSubscribeError: "17")" << false
                                            << "subscribeУспех[0] subscribeОшибки[1]";
  }

  void taskReplies() {
    QFETCH(QByteArray, reply);
    QFETCH(QString, error);
    QFETCH(bool, contextApplied);
    QFETCH(QString, healthCounts);
    taskReply_ = {200, reply};

    auto future = terminals().sendSubscribe({.showDefaultErrors = false});
    QVERIFY(waitFor(future));
    QString failure;
    // The future has already settled, so the handler runs within then() and failure can be read
    // right after it.
    future.then([](const std::optional<TaskResponse>&) {}, [&](std::exception_ptr e) { failure = ErrorText::of(e); });
    if (error.isEmpty()) {
      QVERIFY2(failure.isEmpty(), qPrintable(failure));
    } else {
      // The expected text is a fragment, so wording around it may differ.
      QVERIFY2(failure.contains(error), qPrintable(failure));
    }
    QCOMPARE(di<ServiceAppContext>().context().has_value(), contextApplied);
    QVERIFY2(health().contains(healthCounts), qPrintable(health()));
  }

  void subscriptionTimerWalk() {
    // The timer needs connect data to know the timeout; without it a tick asks for a full
    // reconnect instead of renewing.
    terminals().setData(connectResponse(240));
    QVERIFY(waitFor(terminals().sendSubscribe({.showDefaultErrors = false})));
    QCOMPARE(tasks(), 1);
    QVERIFY(terminals().isTimerArmed());

    // Renewal waits for 0.75 x 240 minutes: the 60 s ticks up to 2 hours skip it.
    for (int minute = 1; minute <= 120; ++minute) clock_->advance(60s);
    QCOMPARE(tasks(), 1);
    QVERIFY(home_->log->joined().contains(QStringLiteral("пропуск sendSubscribe: подписка еще актуальна")));
    // Exactly 3 hours old still counts as current; the next tick renews.
    for (int minute = 121; minute <= 180; ++minute) clock_->advance(60s);
    QCOMPARE(tasks(), 1);
    // Minute 181 is the first tick at which the subscription is older than 180 minutes, so it
    // sends the second request.
    advance(60s, 2);
    QVERIFY(terminals().isTimerArmed());

    // From now on the renewal fails: every 5 minutes again, no alert for an hour.
    taskReply_ = {500, R"({"error":"down"})"};
    // The renewal started a new span, so 180 more ticks pass without a request and the next one
    // sends the third, which is the first to fail.
    for (int minute = 0; minute < 180; ++minute) clock_->advance(60s);
    advance(60s, 3);
    QVERIFY(terminals().subscriptionErrorSince().has_value());
    // Each retry adds one request. Retry 11 is the 14th, 55 minutes after the first failure and so
    // still short of the hour.
    for (int retry = 1; retry <= 11; ++retry) advance(300s, 3 + retry);
    QVERIFY(dialogs_->alerts.empty());
    QVERIFY2(health().contains(QStringLiteral("исключение_колбэка_таймера")), qPrintable(health()));

    // The first failure at or after 60 minutes shows the retry alert, once.
    advance(300s, 15);
    // The 15th request fails exactly 60 minutes after the first failure, which is enough for the
    // alert.
    QTRY_COMPARE(int(dialogs_->alerts.size()), 1);
    const AlertRequest& alert = dialogs_->alerts[0].alert;
    QVERIFY(alert.isError);
    QCOMPARE(alert.autoTapButtonAfter, std::optional<std::chrono::seconds>(10s));
    QVERIFY(!alert.isCancelable);
    QVERIFY(!alert.debugMessage.isEmpty());
    QVERIFY(terminals().isErrorPopupShown());

    // Its retry subscribes again; a success clears the failure run and re-arms the timer.
    taskReply_ = {200, taskReply(3, "null")};
    // Both handlers of the alert run inside this call, so the popup flag is already down on the
    // next line. The retry goes over the network, so its effects are polled for.
    dialogs_->pressPrimary(0);
    QVERIFY(!terminals().isErrorPopupShown());
    QTRY_COMPARE(tasks(), 16);
    QTRY_VERIFY(!terminals().subscriptionErrorSince().has_value());
    QTRY_VERIFY(terminals().isTimerArmed());
    QCOMPARE(int(dialogs_->alerts.size()), 1);
  }

  // The wall clock set back an hour or forward 61 minutes (by hand, by a time service)
  // moves neither the renewal nor the hour before the alert: both are steady-clock spans.
  void wallClockStepsMoveNoSpan_data() {
    QTest::addColumn<int>("stepMinutes");
    QTest::newRow("set back an hour") << -60;
    QTest::newRow("set forward 61 minutes") << 61;
  }
  // Walks the same schedule as the test above, with one wall clock step during the renewal span
  // and another during the failure span.
  void wallClockStepsMoveNoSpan() {
    QFETCH(int, stepMinutes);
    const std::chrono::minutes step(stepMinutes);
    terminals().setData(connectResponse(240));
    QVERIFY(waitFor(terminals().sendSubscribe({.showDefaultErrors = false})));
    // If the age were taken from the wall clock, a step of 61 minutes forward would make it 181
    // minutes at tick 120 and renew early, and an hour back would still show 121 minutes at tick
    // 181 and miss the renewal.
    clock_->stepWall(step);
    for (int minute = 1; minute <= 180; ++minute) clock_->advance(60s);
    QCOMPARE(tasks(), 1);
    advance(60s, 2);

    taskReply_ = {500, R"({"error":"down"})"};
    for (int minute = 0; minute < 180; ++minute) clock_->advance(60s);
    advance(60s, 3);
    // Here a wall clock span would read 66 minutes at the first retry after the forward step and
    // alert too soon. After the step back it would read 0 at the twelfth retry and show no alert.
    clock_->stepWall(step);
    for (int retry = 1; retry <= 11; ++retry) advance(300s, 3 + retry);
    QVERIFY(dialogs_->alerts.empty());
    advance(300s, 15);
    QTRY_COMPARE(int(dialogs_->alerts.size()), 1);
  }

  // No setData call comes first: subscribing still succeeds and arms the timer, and the gap is
  // noticed only at the first tick.
  void timerWithoutConnectDataStartsAFullReconnect() {
    QVERIFY(waitFor(terminals().sendSubscribe({.showDefaultErrors = false})));
    QVERIFY(terminals().isTimerArmed());
    clock_->advance(60s);
    QVERIFY(home_->log->joined().contains(QStringLiteral("_onSubscriptionTimerFire: connectData == null, полный reconnect")));
    // After the reconnect manager's debounce its first step asks the terminals service to connect.
    clock_->advance(2s);
    // The handler answers /connect with 503, so this shows that the connect step was reached, not
    // that the reconnect succeeded.
    QTRY_VERIFY_WITH_TIMEOUT(backend_.count(QStringLiteral("/connect")) >= 1, 15000);
  }
};

QTEST_MAIN(TestTerminalSession)
#include "test_terminal_session.moc"

// The request pipeline against a real https server on loopback: outcome sorting, error
// mapping, two-pass dispatch, transport failures, cancel, slow-request emulation and
// the request log.
#include "tests/app/api/TestBackend.h"
#include "tests/common/TestSupport.h"

#include "app/api/Request.h"
#include "app/api/RequestTexts.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/libs/rest/HttpClientBuilder.h"
#include "support/libs/rest/RestClientBase.h"
#include "support/libs/rest/TlsTrust.h"
#include "app/services/pairing/ServiceAuth.h"
#include "app/services/link/ServicePayloads.h"

#include <QTcpServer>
#include <QTcpSocket>
#include <QtTest>

namespace {

// A REST client over the test paths, built like the real ones.
class TestRestClient : public RestClientBase {
 public:
  // An empty caFile leaves the client without an SSL configuration of its own. The untrusted
  // certificate case and the lazy trust test both rely on that.
  TestRestClient(const QString& baseUrl, const QString& caFile, std::chrono::milliseconds timeout)
      : RestClientBase(HttpClientBuilder::instanceClient(nullptr, [](HttpRequestOptions&) {}), baseUrl) {
    if (!caFile.isEmpty()) httpClient().setSslConfiguration(TlsTrust::configuration(caFile));
    httpClient().setTimeout(timeout);
  }

  // The options come by value, so moving them on empties only this copy and a caller can reuse its
  // own set for several calls. The answer has to be a JSON object: outcome() shows a 200 with an
  // array ending as a network error.
  Future<Json> call(const QString& path, HttpRequestOptions options = {}) { return fetchObject(std::move(options), path); }
};

// Tallies the callbacks of one send. The lambdas in run() hold it by reference, so it must outlive
// the request. finished counts either outcome, while responses and finishedWithError exclude each
// other.
struct Counts {
  int responses = 0;
  int finished = 0;
  int finishedWithError = 0;
  int notFound = 0;
};

// Listening on port 0 lets the system pick a free port. The number must be read before close(),
// because serverPort() gives 0 once the socket no longer listens.
quint16 closedPort() {
  QTcpServer probe;
  probe.listen(QHostAddress::LocalHost, 0);
  const quint16 port = probe.serverPort();
  probe.close();
  return port;
}

}  // namespace

// One https server serves the whole class, while the home, the display and the registrations are
// set up anew for each test function and each of its data rows. Tests steer the server through
// backend_.handler and then read the outcome from the details, the display and the log.
class TestRequestPipeline : public QObject {
  Q_OBJECT

 private:
  TestBackend backend_;
  std::unique_ptr<TestHome> home_;
  std::shared_ptr<RecordingDisplay> display_;

  // An empty base stands for the address of the running backend. With trusted set to false an
  // empty CA path is passed on, so the constructor installs no trust.
  std::unique_ptr<TestRestClient> client(const QString& base = QString(), bool trusted = true,
                                         std::chrono::milliseconds timeout = std::chrono::seconds(5)) {
    return std::make_unique<TestRestClient>(base.isEmpty() ? backend_.baseUrl() : base,
                                            trusted ? backend_.caFile() : QString(), timeout);
  }

  // Sends through Request<Json> with the counters hooked in and waits for the outcome.
  ResponseDetails<Json> run(Future<Json> operation, RequestFlags flags, Counts& counts, bool with404Handler) {
    // The callbacks must be hooked in before send(), and the counters are read only after the wait
    // below has returned.
    auto request = Request<Json>::create(std::move(operation), flags);
    request->onResponse.push_back([&counts](const Json&) { ++counts.responses; });
    request->onFinish.push_back([&counts](const auto&) { ++counts.finished; });
    request->onFinishWithError.push_back([&counts](const auto&) { ++counts.finishedWithError; });
    if (with404Handler) request->onErrorApi([&counts](const RequestException&) { ++counts.notFound; });
    Future<ResponseDetails<Json>> result = request->send();
    // When the wait fails the caller gets default details, and it is left to the caller's own
    // checks to report that.
    if (!waitFor(result)) return {};
    return *result.value();
  }

 private slots:
  void initTestCase() {
    // start() answers with an error text, empty on success. A failure here makes Qt Test skip all
    // the test functions, so none of them runs without a server.
    const QString error = backend_.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
  }

  // Qt Test calls this before every data row as well, so alerts, log lines and recorded requests
  // of one row can't satisfy the checks of the next.
  void init() {
    home_ = std::make_unique<TestHome>();
    display_ = RecordingDisplay::install();
    auto& registry = Registry::instance();
    auto config = std::make_shared<Config>();
    registry.registerSingleton<Config>(config);
    ServiceAuth::registerIn(registry);
    registry.registerLazySingleton<ServicePayloads>([] { return std::make_shared<ServicePayloads>(); });
    backend_.clear();
    // An old handler may hold references to locals of a test that has ended, as the one in
    // outcome() does, so it must not stay installed.
    backend_.handler = nullptr;
  }

  void cleanup() {
    // The slow-request setting is static and would outlive the test. Qt Test runs cleanup() after
    // a failed test too, so the delay can't leak into later ones.
    CompactLogInterceptor::setSlowRequests(QString(), 0);
    home_.reset();
  }

  void outcome_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("body");
    QTest::addColumn<QByteArray>("contentType");
    QTest::addColumn<QString>("kind");  // data, api, network, error
    QTest::addColumn<QString>("shown");  // alert title, "" for none
    QTest::addColumn<QString>("key");
    QTest::addColumn<bool>("notFoundHandler");

    const QString unknown = RequestTexts::errorUnknown();
    const QString connection = RequestTexts::errorConnection();
    const QByteArray json = "application/json";
    QTest::newRow("success") << 200 << QByteArray(R"({"a":1})") << json << "data" << "" << "" << false;
    // The body has a detail, yet no alert is expected: the 404 executor takes the error, so the
    // default one that would show it doesn't run. Without an error_code the key is the whole body
    // as text.
    QTest::newRow("404 reaches only onErrorApi")
        << 404 << QByteArray(R"({"detail":"no such code"})") << json << "api" << "" << "{detail: no such code}" << true;
    QTest::newRow("400 default alert with error")
        << 400 << QByteArray(R"({"error":"bad request","detail":"x"})") << json << "api" << "bad request"
        << "{error: bad request, detail: x}" << false;
    QTest::newRow("500 detail only, whole body as key")
        << 500 << QByteArray(R"({"detail":"D"})") << json << "api" << "D" << "{detail: D}" << false;
    // Two spaces count as no error text, so the title comes from detail. The key still prints the
    // body as it came: the three spaces after "error:" are the separator and the two of the value.
    QTest::newRow("blank error falls back to detail")
        << 500 << QByteArray(R"({"error":"  ","detail":"D"})") << json << "api" << "D" << "{error:   , detail: D}"
        << false;
    QTest::newRow("error wins, error_code is the key")
        << 500 << QByteArray(R"({"error":"E","detail":"D","error_code":"E1"})") << json << "api" << "E" << "E1"
        << false;
    // The body is a JSON string whose content is JSON again. It has to be decoded twice before
    // "inner" can be found as the error.
    QTest::newRow("JSON text inside a string is decoded")
        << 500 << QByteArray("\"{\\\"error\\\":\\\"inner\\\"}\"") << json << "api" << "inner" << "{error: inner}" << false;
    // An error body that isn't JSON still makes an API error: the raw text becomes the key and the
    // alert falls back to the unknown-error title.
    QTest::newRow("HTML error page") << 502 << QByteArray("<html><body>Bad gateway</body></html>")
                                     << QByteArray("text/html") << "api" << unknown
                                     << "<html><body>Bad gateway</body></html>" << false;
    QTest::newRow("empty error body") << 503 << QByteArray() << json << "api" << unknown << "null" << false;
    // The number 5 can't serve as a key, so the failure lands in details.error instead of
    // apiError, and outcome() also looks for its log line.
    QTest::newRow("error_code that is not text is an internal error")
        << 500 << QByteArray(R"({"error_code":5})") << json << "error" << unknown << "" << false;
    // Status 200 alone is no success. This row and the two after it have bodies that give no JSON
    // object, and each ends as a network error with the connection alert.
    QTest::newRow("success body that is not JSON")
        << 200 << QByteArray("hello") << QByteArray("text/plain") << "network" << connection << "" << false;
    QTest::newRow("success body that is a JSON array")
        << 200 << QByteArray(R"([{"a":1}])") << json << "network" << connection << "" << false;
    QTest::newRow("empty success body") << 200 << QByteArray() << json << "network" << connection << "" << false;
  }

  void outcome() {
    QFETCH(int, status);
    QFETCH(QByteArray, body);
    QFETCH(QByteArray, contentType);
    QFETCH(QString, kind);
    QFETCH(QString, shown);
    QFETCH(QString, key);
    QFETCH(bool, notFoundHandler);
    backend_.handler = [&](const TestBackend::Recorded&) { return TestBackend::Reply{status, body, contentType}; };

    auto rest = client();
    Counts counts;
    // The 404 executor is hooked in for every row, not just for the 404 one. The notFoundHandler
    // column tells whether it should fire, so the 400 and 5xx rows prove that it stays silent.
    const ResponseDetails<Json> details =
        run(rest->call(QStringLiteral("/t/case")), {.isAutoCatchTokenError = false}, counts, true);

    QCOMPARE(counts.finished, 1);
    // Taken together, these checks demand that exactly one of data, apiError, networkError and
    // error is set, the one that kind names.
    QCOMPARE(details.isError, kind != QLatin1String("data"));
    QCOMPARE(details.data.has_value(), kind == QLatin1String("data"));
    QCOMPARE(details.apiError.has_value(), kind == QLatin1String("api"));
    QCOMPARE(details.networkError != nullptr, kind == QLatin1String("network"));
    QCOMPARE(details.error != nullptr, kind == QLatin1String("error"));
    QCOMPARE(counts.responses, kind == QLatin1String("data") ? 1 : 0);
    QCOMPARE(counts.finishedWithError, kind == QLatin1String("data") ? 0 : 1);
    QCOMPARE(counts.notFound, notFoundHandler ? 1 : 0);
    // The whole list is compared, so a second alert for the same error would fail the row too.
    QCOMPARE(display_->alerts, shown.isEmpty() ? QStringList() : QStringList{shown});
    if (details.apiError) QCOMPARE(details.apiError->key().value_or(QStringLiteral("null")), key);
    if (!display_->debugMessages.isEmpty()) QVERIFY(!display_->debugMessages.first().isEmpty());
    if (kind == QLatin1String("error")) QVERIFY(home_->log->contains(QStringLiteral("RequestBase catchInternalError")));
  }

  // Specific executors first, defaults only when none took the error; every matching
  // executor of a pass runs.
  // Loading the TLS backend and the roots is left to the first https call: a client that
  // never calls costs nothing at start, and the trust is built once.
  void trustIsBuiltAtTheFirstCall() {
    backend_.handler = [](const TestBackend::Recorded&) { return TestBackend::Reply{200, R"({"ok":true})"}; };
    auto rest = client(QString(), false);
    int built = 0;
    // The source replaces a ready configuration, so the client must be made without trust. The
    // counter shows when it runs: 0 after the setup, and still 1 after two calls made one after
    // the other.
    rest->httpClient().setSslConfigurationSource([&built, caFile = backend_.caFile()] {
      ++built;
      return TlsTrust::configuration(caFile);
    });
    QCOMPARE(built, 0);
    for (int call = 0; call < 2; ++call) {
      auto result = rest->call(QStringLiteral("/t/trust"));
      QVERIFY(waitFor(result));
      QVERIFY2(result.value().has_value(), "the https call failed");
    }
    QCOMPARE(built, 1);
  }

  void twoPassDispatch() {
    backend_.handler = [](const TestBackend::Recorded&) { return TestBackend::Reply{500, R"({"detail":"x"})"}; };
    auto rest = client();
    // With the default errors switched off only the executors added below are in play, which is
    // why the alert list must still be empty at the end.
    auto request = Request<Json>::create(rest->call(QStringLiteral("/t/dispatch")),
                                         {.isAutoCatchTokenError = false, .isShowDefaultErrors = false});
    QStringList calls;
    request->onErrorApi([&](const RequestException&) { calls << QStringLiteral("404"); });
    request->onErrorApiDefault([&](const RequestException&) { calls << QStringLiteral("default1"); });
    request->onErrorApiDefault([&](const RequestException&) { calls << QStringLiteral("default2"); });
    // This executor is pushed last and is still the only one to run: it matches status 500, the
    // 404 one doesn't, and a taken error never gets to the defaults.
    request->apiExecutors.push_back({500, false, [&](const RequestException&) { calls << QStringLiteral("500"); }});
    auto result = request->send();
    QVERIFY(waitFor(result));
    QCOMPARE(calls, QStringList{QStringLiteral("500")});

    calls.clear();
    // Removes the 500 executor, which works only while that one is the last in the list. Now
    // nothing specific matches, so both defaults run in the order they were added.
    request->apiExecutors.pop_back();
    result = request->send();
    QVERIFY(waitFor(result));
    QCOMPARE(calls, (QStringList{QStringLiteral("default1"), QStringLiteral("default2")}));
    QVERIFY(display_->alerts.isEmpty());
  }

  void transportFailure_data() {
    QTest::addColumn<QString>("failure");
    QTest::addColumn<QString>("kindText");
    QTest::newRow("connection refused") << "refused" << "HttpException [connection error]";
    QTest::newRow("untrusted certificate") << "untrusted" << "HttpException [bad certificate]";
    // The TCP connection succeeds but the TLS handshake gets no answer, so only the client's
    // timeout can end the call.
    QTest::newRow("server never answers") << "stall" << "HttpException [connection timeout]";
    QTest::newRow("plain http is refused") << "http" << "only https URLs are allowed";
    QTest::newRow("no base URL") << "blank" << "the base URL is not set";
  }

  void transportFailure() {
    QFETCH(QString, failure);
    QFETCH(QString, kindText);
    backend_.handler = [](const TestBackend::Recorded&) { return TestBackend::Reply{200, R"({"a":1})"}; };
    QTcpServer silent;  // accepts and never says a word
    // Taking each socket from the server keeps the connection open until the timeout. The list
    // holds plain pointers; the sockets are children of silent and are deleted with it.
    QList<QTcpSocket*> held;
    std::unique_ptr<TestRestClient> rest;
    if (failure == QLatin1String("refused")) {
      rest = client(QStringLiteral("https://127.0.0.1:%1").arg(closedPort()));
    } else if (failure == QLatin1String("untrusted")) {
      rest = client(QString(), false);
    } else if (failure == QLatin1String("stall")) {
      QVERIFY(silent.listen(QHostAddress::LocalHost, 0));
      connect(&silent, &QTcpServer::newConnection, [&] { held << silent.nextPendingConnection(); });
      rest = client(QStringLiteral("https://127.0.0.1:%1").arg(silent.serverPort()), true, std::chrono::seconds(1));
    } else if (failure == QLatin1String("http")) {
      // The port is closed, yet the expected text is about https and not about a refused
      // connection, so the scheme has to be checked before any connection is tried.
      rest = client(QStringLiteral("http://127.0.0.1:%1").arg(closedPort()));
    } else {
      // Two spaces are not empty for QString::isEmpty(), so this row shows that a blank base URL
      // counts as one that isn't set.
      rest = std::make_unique<TestRestClient>(QStringLiteral("  "), backend_.caFile(), std::chrono::seconds(5));
    }

    Counts counts;
    const ResponseDetails<Json> details = run(rest->call(QStringLiteral("/t/x")), {}, counts, false);
    QVERIFY(details.isError);
    QVERIFY(details.networkError);
    QVERIFY(!details.apiError && !details.error);
    QCOMPARE(counts.finishedWithError, 1);
    // The user sees the same alert whatever the transport failure was. The cause is told apart
    // only in the debug message checked next.
    QCOMPARE(display_->alerts, QStringList{RequestTexts::errorConnection()});
    QVERIFY2(display_->debugMessages.first().contains(kindText), qPrintable(display_->debugMessages.first()));
    // These two cases are turned down on their URL alone, so no response line is asked of them.
    if (failure != QLatin1String("http") && failure != QLatin1String("blank"))
      QVERIFY(home_->log->contains(QStringLiteral("Request <= [GET ")));
  }

  // The overlay's cancel: hidden at once; when the reply comes no callback runs and the
  // result ends with the cancel marker.
  void cancelBeforeReply() {
    backend_.handler = [](const TestBackend::Recorded&) { return TestBackend::Reply{200, R"({"a":1})"}; };
    auto rest = client();
    auto request = Request<Json>::create(rest->call(QStringLiteral("/t/cancel")));
    request->withProgressDialog();
    int callbacks = 0;
    request->onResponse.push_back([&](const Json&) { ++callbacks; });
    request->onFinish.push_back([&](const auto&) { ++callbacks; });
    request->onFinishWithError.push_back([&](const auto&) { ++callbacks; });
    auto result = request->send();
    // No event loop runs in the test between send() and this check, so the overlay must be shown
    // within send() itself, and the cancel below comes before the reply is handled.
    QCOMPARE(display_->shown.size(), 1);
    QVERIFY(display_->cancelAction);
    display_->cancelAction();
    QCOMPARE(display_->hidden, display_->shown);
    // Cancelling doesn't complete the result. The call goes on, the server still sees it once, and
    // only its end delivers the canceled details.
    QVERIFY(!result.isDone());

    QVERIFY(waitFor(result));
    QCOMPARE(backend_.count(QStringLiteral("/t/cancel")), 1);
    QVERIFY(result.value()->isCanceled());
    QCOMPARE(RequestErrorText::of(result.value()->error), QStringLiteral("Was Skip"));
    QCOMPARE(callbacks, 0);
    // The late reply must not hide the overlay a second time.
    QCOMPARE(display_->hidden.size(), 1);
    QVERIFY(display_->alerts.isEmpty());
  }

  void slowRequestFilter_data() {
    QTest::addColumn<QString>("path");
    QTest::addColumn<bool>("slowed");
    // The filter "/T/SLOW-" matches "/t/Slow-Down", so a part of the address is enough and letter
    // case is ignored.
    QTest::newRow("filter in another letter case") << "/t/Slow-Down" << true;
    QTest::newRow("other request") << "/t/fast" << false;
  }

  void slowRequestFilter() {
    QFETCH(QString, path);
    QFETCH(bool, slowed);
    constexpr int delayMs = 400;
    CompactLogInterceptor::setSlowRequests(QStringLiteral("/T/SLOW-"), delayMs);
    backend_.handler = [](const TestBackend::Recorded&) { return TestBackend::Reply{200, R"({"a":1})"}; };
    auto rest = client();
    // Started before the call, so the measured time covers the whole delay. Only the slowed row
    // has a time limit, and it is a lower one, so a busy machine can't fail the test.
    QElapsedTimer timer;
    timer.start();
    auto result = rest->call(path);
    QVERIFY(waitFor(result));
    QVERIFY(!result.hasError());
    const QString slowLine = QStringLiteral("Request != [GET ") + backend_.baseUrl() + path + QStringLiteral("] headers[");
    QCOMPARE(home_->log->contains(slowLine), slowed);
    QCOMPARE(home_->log->contains(QStringLiteral("Запрос замедлен!")), slowed);
    if (slowed) QVERIFY(timer.elapsed() >= delayMs);
    // The response line follows the delay.
    const QString responseLine = QStringLiteral("Request <= [GET ") + backend_.baseUrl() + path + QStringLiteral("] code[200]");
    QVERIFY(home_->log->contains(responseLine));
  }

  // The exact request line, and no credential anywhere in the log.
  void logLinesMaskCredentials() {
    // Both replies carry credentials, because the success and the error body are logged in
    // different forms and each has to be masked.
    backend_.handler = [](const TestBackend::Recorded& r) {
      if (r.path.endsWith(QLatin1String("fail")))
        return TestBackend::Reply{500, R"({"password":"pw-secret","detail":"boom"})"};
      return TestBackend::Reply{200, R"({"access_token":"tok-secret","refresh_token":"ref-secret","ok":true,)"
                                     R"("client":{"phoneNumber":"+79161234567","cardNumber":"77"}})"};
    };
    auto rest = client();
    HttpRequestOptions options;
    options.method = QStringLiteral("POST");
    options.contentType = QString::fromLatin1(HttpRequestOptions::contentTypeForm);
    options.headers = {{QStringLiteral("Authorization"), QStringLiteral("Bearer tok-secret")}};
    // The data is given as JSON but goes out as a form, while the request log line prints it as
    // JSON.
    options.data = Json{{"username", "u"}, {"password", "pw-secret"}};
    auto ok = rest->call(QStringLiteral("/t/login"), options);
    auto failed = rest->call(QStringLiteral("/t/fail"), options);
    QVERIFY(waitFor(ok) && waitFor(failed));
    QVERIFY(!ok.hasError() && failed.hasError());
    // The server must receive the real password: masking may change the log text but not the
    // request.
    QCOMPARE(backend_.requests.first().body, QByteArray("username=u&password=pw-secret"));

    const QString base = backend_.baseUrl();
    QVERIFY(home_->log->contains(QStringLiteral("Request => [POST ") + base +
                                 QStringLiteral("/t/login] headers[{Authorization: ***, content-type: "
                                                "application/x-www-form-urlencoded}] data[{\"username\":\"u\","
                                                "\"password\":\"***\"}]")));
    QVERIFY(home_->log->contains(QStringLiteral("code[200]")));
    // The phone number +79161234567 is logged as ***4567. The card number "77" is shorter than
    // four characters and is hidden whole, since keeping its last four would reveal all of it.
    QVERIFY(home_->log->contains(QStringLiteral("\"access_token\":\"***\"")));
    // A guest's numbers in a reply keep their last four characters only.
    QVERIFY(home_->log->contains(QStringLiteral("\"client\":{\"phoneNumber\":\"***4567\",\"cardNumber\":\"***\"}")));
    QVERIFY(!home_->log->joined().contains(QStringLiteral("9161234")));
    QVERIFY(home_->log->contains(QStringLiteral("Request <= [POST ") + base + QStringLiteral("/t/fail] ERROR 500 headers[")));
    // The error body is logged as a map without quotes, so masking that looked only for quoted
    // JSON keys would miss this password.
    QVERIFY(home_->log->contains(QStringLiteral("data[{password: ***, detail: boom}]")));
    // Every token and password in this test ends in "secret", so one search covers them all. New
    // credentials need the same ending to be covered.
    QVERIFY2(!home_->log->joined().contains(QStringLiteral("secret")), qPrintable(home_->log->joined()));
  }
};

// A QCoreApplication is enough for the sockets and timers used here. The moc include that follows
// is needed because the Q_OBJECT class is defined in a .cpp file.
QTEST_GUILESS_MAIN(TestRequestPipeline)
#include "test_request_pipeline.moc"

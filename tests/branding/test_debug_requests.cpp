// The service screen's stored switches against real requests: the slow-request emulation
// handed to the request log, and the mockup picture fetched from a local https stand-in of
// the Figma API.
#include "tests/app/api/TestBackend.h"
#include "tests/common/TestSupport.h"

#include "branding/services/ServiceZelborDebug.h"
#include "support/app/Registry.h"
#include "support/libs/figma/EventFigmaUpdate.h"
#include "support/libs/figma/ToolsFigma.h"
#include "support/libs/rest/CompactLogInterceptor.h"
#include "support/libs/rest/HttpClientBuilder.h"
#include "support/libs/rest/RestClientBase.h"
#include "support/libs/rest/TlsTrust.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"

#include <QElapsedTimer>
#include <QtTest>

namespace {

// Bare client for the emulation test: it adds nothing to the request options and exposes
// fetchObject as call(), so the request under test passes through the shared client builder and
// its logging without headers or tokens of its own.
class PlainRestClient : public RestClientBase {
 public:
  PlainRestClient(const QString& baseUrl, const QString& caFile)
      : RestClientBase(HttpClientBuilder::instanceClient(nullptr, [](HttpRequestOptions&) {}), baseUrl) {
    // The backend answers over https, so its CA file has to be installed on the client before the
    // first call. The base class creates the client, which is why this happens in the constructor
    // body.
    httpClient().setSslConfiguration(TlsTrust::configuration(caFile));
  }
  Future<Json> call(const QString& path) { return fetchObject({}, path); }
};

const QByteArray kPng = QByteArray::fromBase64(
    "iVBORw0KGgoAAAANSUhEUgAAAAEAAAABCAYAAAAfFcSJAAAADUlEQVR42mP8z8DwHwAFBQIAX8jx0gAAAABJRU5ErkJggg==");

}  // namespace

class TestDebugRequests : public QObject {
  Q_OBJECT

 private:
  TestBackend backend_;
  std::unique_ptr<TestHome> home_;

  // Replaces the registration, so the next di<ServiceZelborDebug>() builds a new service that
  // knows only what was stored. init() uses it for a clean start, and the restart test calls it in
  // mid-test to imitate a new process.
  void registerDebug() {
    auto& registry = Registry::instance();
    if (registry.isRegistered<ServiceZelborDebug>()) registry.unregister<ServiceZelborDebug>();
    registry.registerLazySingleton<ServiceZelborDebug>([] { return std::make_shared<ServiceZelborDebug>(); });
  }

 private slots:
  void initTestCase() {
    const QString error = backend_.start();
    QVERIFY2(error.isEmpty(), qPrintable(error));
  }

  void init() {
    home_ = std::make_unique<TestHome>();
    registerDebug();
    Registry::instance().registerLazySingleton<ToolsFigma>([] {
      return std::make_shared<ToolsFigma>(di<ToolsStorage>(), di<ToolsEventBus>());
    });
    // One backend serves the whole class, so the recorded requests and the handler of the previous
    // test have to go. figmaLinks takes the first recorded images call and would otherwise find an
    // old one.
    backend_.clear();
    backend_.handler = nullptr;
  }

  void cleanup() {
    // The emulation values are static in the interceptor and outlive both the service and the
    // home. Left set, they would slow matching requests in the next test.
    CompactLogInterceptor::setSlowRequests(QString(), 0);
    home_.reset();
  }

  // The columns on, url and ms are what the screen stores; filter and delay are what the
  // interceptor must hold afterwards. A combination that is off or unusable gives an empty filter
  // together with a delay of 0, never just one of them.
  void slowRequestValues_data() {
    QTest::addColumn<bool>("on");
    QTest::addColumn<QString>("url");
    QTest::addColumn<QString>("ms");
    QTest::addColumn<QString>("filter");
    QTest::addColumn<int>("delay");
    QTest::newRow("all set") << true << "/Slow" << "250" << "/Slow" << 250;
    // Blanks around the number are dropped for the delay (300), while the stored text keeps them,
    // as the getter checks in the test body show.
    QTest::newRow("blanks around the number") << true << "/slow" << " 300 " << "/slow" << 300;
    QTest::newRow("switch off") << false << "/slow" << "250" << "" << 0;
    QTest::newRow("no filter") << true << "" << "250" << "" << 0;
    QTest::newRow("abc") << true << "/slow" << "abc" << "" << 0;
    QTest::newRow("zero") << true << "/slow" << "0" << "" << 0;
    QTest::newRow("negative") << true << "/slow" << "-5" << "" << 0;
    QTest::newRow("fraction") << true << "/slow" << "2.5" << "" << 0;
    QTest::newRow("longest accepted") << true << "/slow" << "600000" << "/slow" << 600000;
    // 600000 ms is the ten-minute limit and is still accepted. One millisecond more turns the
    // emulation off; it is not clamped to the limit.
    QTest::newRow("beyond ten minutes") << true << "/slow" << "600001" << "" << 0;
    QTest::newRow("beyond int") << true << "/slow" << "99999999999999" << "" << 0;
  }

  void slowRequestValues() {
    QFETCH(bool, on);
    QFETCH(QString, url);
    QFETCH(QString, ms);
    QFETCH(QString, filter);
    QFETCH(int, delay);
    auto& debug = di<ServiceZelborDebug>();
    CompactLogInterceptor::setSlowRequests(QStringLiteral("/stale"), 99);  // every setter decides anew
    debug.setSlowRequests(on);
    debug.setSlowRequestsUrl(url);
    // The expected pair holds only after this third setter, because the decision needs the switch,
    // the filter and the number together. Before it, the service still works with the earlier
    // stored number.
    debug.setSlowRequestsMs(ms);
    QCOMPARE(CompactLogInterceptor::slowRequestsFilter(), filter);
    QCOMPARE(CompactLogInterceptor::slowRequestsDelayMs(), delay);
    QCOMPARE(debug.isSlowRequests(), on);
    QCOMPARE(debug.getSlowRequestsUrl(), url);
    // The raw text comes back as typed, even "abc" or "-5", so a rejected value stays visible in
    // its field while the emulation is off.
    QCOMPARE(debug.getSlowRequestsMs(), ms);
  }

  void restartKeepsEmulationOffUntilAFieldChanges() {
    auto& debug = di<ServiceZelborDebug>();
    debug.setSlowRequests(true);
    debug.setSlowRequestsUrl(QStringLiteral("/slow"));
    debug.setSlowRequestsMs(QStringLiteral("200"));
    QCOMPARE(CompactLogInterceptor::slowRequestsDelayMs(), 200);

    // A new process: the emulation values start empty, the stored switches remain.
    CompactLogInterceptor::setSlowRequests(QString(), 0);
    registerDebug();
    QVERIFY(di<ServiceZelborDebug>().isSlowRequests());
    // Building the service and reading its switch must not start the emulation: the switch reads
    // true, yet the delay is still 0.
    QCOMPARE(CompactLogInterceptor::slowRequestsDelayMs(), 0);
    // The same "200" is written again. Even an unchanged value makes the setter push all stored
    // values to the interceptor, so the filter returns although only the milliseconds were set.
    di<ServiceZelborDebug>().setSlowRequestsMs(QStringLiteral("200"));
    QCOMPARE(CompactLogInterceptor::slowRequestsFilter(), QStringLiteral("/slow"));
    QCOMPARE(CompactLogInterceptor::slowRequestsDelayMs(), 200);
  }

  void slowedRequestIsDelayedAndLogged() {
    backend_.handler = [](const TestBackend::Recorded&) { return TestBackend::Reply{200, "{\"a\":1}"}; };
    auto& debug = di<ServiceZelborDebug>();
    debug.setSlowRequests(true);
    // The filter differs from the path in letter case and is only a part of it, so a match on
    // "/t/slow-1" shows a search inside the address that ignores case. It would match "/t/slow-2"
    // as well, so only the switched-off state can explain the fast second call.
    debug.setSlowRequestsUrl(QStringLiteral("/T/SLOW-"));
    debug.setSlowRequestsMs(QStringLiteral("400"));
    PlainRestClient client(backend_.baseUrl(), backend_.caFile());
    QElapsedTimer timer;
    timer.start();
    auto slowed = client.call(QStringLiteral("/t/slow-1"));
    QVERIFY(waitFor(slowed));
    QVERIFY2(!slowed.hasError(), qPrintable(home_->log->joined().right(1500)));
    // Only the lower bound is checked. The timer starts before the call, so the 400 ms delay is
    // fully inside the measured time, while an upper bound would depend on how busy the machine
    // is.
    QVERIFY(timer.elapsed() >= 400);
    QCOMPARE(home_->log->count(QStringLiteral("Запрос замедлен!")), 1);
    // A slowed request is written to the log at error level with its full address, although it
    // succeeded.
    QVERIFY(home_->log->contains(QStringLiteral("[E] Request != [GET ") + backend_.baseUrl() + QStringLiteral("/t/slow-1] headers[")));

    debug.setSlowRequestsMs(QStringLiteral("abc"));  // switches it off
    auto fast = client.call(QStringLiteral("/t/slow-2"));
    QVERIFY(waitFor(fast));
    // The log keeps growing through the test, so a count that is still 1 means the second request
    // added no slow-request line.
    QCOMPARE(home_->log->count(QStringLiteral("Запрос замедлен!")), 1);
  }

  // Each row is one link with the error it should end in and the node id the API should be asked
  // for. Rows with an empty apiNode have to stop before any network call.
  void figmaLinks_data() {
    QTest::addColumn<QString>("token");
    QTest::addColumn<QString>("link");
    QTest::addColumn<QString>("error");      // "" when the picture loads
    QTest::addColumn<QString>("apiNode");    // ids of the images call, "" when none is made
    const QString file = QStringLiteral("https://www.figma.com/file/FILEKEY/Screen?node-id=");
    QTest::newRow("node-id dashes become colons")
        << "figd-token" << file + "12-34" << "" << "12:34";
    // The file key is the second path segment, whatever the first one is and whatever follows it.
    // The node id is found by its name in the query, so the leading t=1 does not disturb it.
    QTest::newRow("design link with more segments")
        << "figd-token" << "https://www.figma.com/design/FILEKEY/Screen/extra?t=1&node-id=1-2" << "" << "1:2";
    // With a single segment there is nothing in the second place, so no key can be extracted even
    // though the node id is present.
    QTest::newRow("one path segment") << "figd-token" << "https://www.figma.com/FILEKEY?node-id=1-2" << "Error: not extracted" << "";
    QTest::newRow("no node-id") << "figd-token" << "https://www.figma.com/file/FILEKEY/Screen" << "Error: not extracted" << "";
    QTest::newRow("not a link") << "figd-token" << "" << "Error: not extracted" << "";
    // The link itself is valid here, so the error can come only from the token check.
    QTest::newRow("empty token")
        << "" << file + "1-2" << "figmaToken is Empty. Please call ToolsFigma.init with figmaToken." << "";
    // The refusal has its own text in "err", but the caller sees UNKNOWN in its place.
    QTest::newRow("API refuses") << "figd-token" << "https://www.figma.com/file/DENIED/S?node-id=1-2" << "Error: UNKNOWN"
                                 << "1:2";
    QTest::newRow("no picture for the node")
        << "figd-token" << "https://www.figma.com/file/NOIMG/S?node-id=1-2" << "Error: imageUrl == null" << "1:2";
    // The images call succeeds here and the picture address answers 404. The body of that answer
    // becomes the error text.
    QTest::newRow("picture link fails with its body")
        << "figd-token" << "https://www.figma.com/file/GONE/S?node-id=1-2" << "Error: picture expired" << "1:2";
  }

  void figmaLinks() {
    QFETCH(QString, token);
    QFETCH(QString, link);
    QFETCH(QString, error);
    QFETCH(QString, apiNode);
    const QString base = backend_.baseUrl();
    // Plays both steps of a load: the images call returns JSON that maps the node id to a picture
    // address on this same backend, and that address returns the bytes. The base address is
    // captured by value because the handler stays in the backend after this function returns.
    backend_.handler = [base](const TestBackend::Recorded& r) {
      // The id is fully decoded, so an encoded colon becomes ":" again and the key in the reply
      // equals the node id the client asked for.
      const QString node = QUrlQuery(r.query).queryItemValue(QStringLiteral("ids"), QUrl::FullyDecoded);
      if (r.path == u"/v1/images/DENIED") return TestBackend::Reply{403, "{\"status\":403,\"err\":\"Invalid token\"}"};
      if (r.path == u"/v1/images/NOIMG") return TestBackend::Reply{200, "{\"err\":null,\"images\":{}}"};
      if (r.path == u"/v1/images/GONE")
        return TestBackend::Reply{200, QByteArray("{\"images\":{\"") + node.toUtf8() + "\":\"" + base.toUtf8() + "/img/gone.png\"}}"};
      if (r.path == u"/v1/images/FILEKEY")
        return TestBackend::Reply{200, QByteArray("{\"images\":{\"") + node.toUtf8() + "\":\"" + base.toUtf8() + "/img/frame.png\"}}"};
      if (r.path == u"/img/frame.png") return TestBackend::Reply{200, kPng, "image/png"};
      // Serves /img/gone.png for the GONE row, and also turns any unexpected path into a visible
      // failure.
      return TestBackend::Reply{404, "picture expired", "text/plain"};
    };
    auto& figma = di<ToolsFigma>();
    // The base address ends in a slash here and has none in
    // olderLinkLoadsDoNotOverwriteTheCurrentOne; both forms have to work. The handler compares
    // whole paths, so a doubled slash would miss the images branches.
    figma.init(token, base + u'/', backend_.caFile());
    int updates = 0;
    // Subscribed after init(), so the count covers only what setFigmaUrl publishes.
    auto subscription = di<ToolsEventBus>().subscribe<EventFigmaUpdate>([&](const EventFigmaUpdate&) { ++updates; });

    auto result = figma.setFigmaUrl(link);
    // A link that fails extraction may be finished before setFigmaUrl returns, so either state is
    // right at this point.
    QVERIFY(figma.loading() || result.isDone());
    QVERIFY(waitFor(result));
    QVERIFY(!figma.loading());
    QCOMPARE(updates, 2);  // loading, then done
    QCOMPARE(figma.getFigmaUrl(), link);
    QVERIFY2(figma.error().value_or(QString()) == error, qPrintable(home_->log->joined().right(1500)));
    // A failed load still completes the future, with an empty optional. The reason is read from
    // figma.error().
    QCOMPARE(result.value()->has_value(), error.isEmpty());
    if (error.isEmpty()) QCOMPARE(*figma.image(), kPng);
    else QVERIFY(home_->log->contains(QStringLiteral("  ERROR: ") + error));

    const auto api = std::find_if(backend_.requests.begin(), backend_.requests.end(),
                                  [](const auto& r) { return r.path.startsWith(QLatin1String("/v1/images/")); });
    // Having no images call is right only for the rows that expect none; any other row ending up
    // here fails.
    if (api == backend_.requests.end()) {
      QVERIFY(apiNode.isEmpty());
    } else {
      QCOMPARE(QUrlQuery(api->query).queryItemValue(QStringLiteral("ids"), QUrl::FullyDecoded), apiNode);
      QCOMPARE(QUrlQuery(api->query).queryItemValue(QStringLiteral("format")), QStringLiteral("png"));
    }
    // The token goes to the API only, and never into the log.
    for (const auto& request : backend_.requests)
      QCOMPARE(request.figmaToken, request.path.startsWith(QLatin1String("/v1/")) ? token : QString());
    // The empty-token row is left out because empty text occurs in every string, so the check
    // would mean nothing there.
    if (!token.isEmpty()) QVERIFY(!home_->log->contains(token));
  }

  // The first link needs a network answer, while the second lacks a node id and fails straight
  // away. The late 403 of the first load must then change neither the current address nor the
  // error.
  void olderLinkLoadsDoNotOverwriteTheCurrentOne() {
    backend_.handler = [](const TestBackend::Recorded&) { return TestBackend::Reply{403, "{}"}; };
    auto& figma = di<ToolsFigma>();
    figma.init(QStringLiteral("figd-token"), backend_.baseUrl(), backend_.caFile());
    auto first = figma.setFigmaUrl(QStringLiteral("https://www.figma.com/file/A/S?node-id=1-2"));
    auto second = figma.setFigmaUrl(QStringLiteral("https://www.figma.com/file/B"));  // fails at once
    // The older load is the one that ends last, so the state is checked only after its answer has
    // arrived.
    QVERIFY(waitFor(first));
    QCOMPARE(figma.currentUrl(), QStringLiteral("https://www.figma.com/file/B"));
    QCOMPARE(figma.error().value_or(QString()), QStringLiteral("Error: not extracted"));
  }
};

// Runs the tests with a core application and no GUI. The moc file is included below because the
// Q_OBJECT class is defined in this source file.
QTEST_GUILESS_MAIN(TestDebugRequests)
#include "test_debug_requests.moc"

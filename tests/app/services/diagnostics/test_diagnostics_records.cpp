// Error reports as records: the project address, the failed-request event (bodies and
// their limits, masking, tags, body size, transaction) and the envelope; the log
// sender's pending cap and its reading of the service's oldest acceptable time; the rules
// that hold reports back.
#include "tests/common/TestSupport.h"

#include "app/services/diagnostics/FailedRequestInterceptor.h"
#include "app/services/diagnostics/ServiceLogSender.h"
#include "support/utils/ErrorPlace.h"
#include "support/utils/ManualClock.h"
#include "support/libs/sentry/SentryClient.h"
#include "support/libs/sentry/SentryDsn.h"
#include "support/libs/sentry/SentryEvent.h"
#include "support/libs/sentry/SentryThrottle.h"

#include <QtTest>

namespace {

using Limit = FailedRequestInterceptor::BodyLimit;

HttpException failure(int status, Json responseBody, HttpRequestOptions::Pairs responseHeaders = {},
                      HttpRequestOptions request = {}) {
  if (request.url.isEmpty()) {
    request.url = QUrl(QStringLiteral("https://payloads.example/api/v1/payload/AB12"));
    request.extra.insert(QLatin1String(HttpRequestOptions::extraPath), QStringLiteral("/api/v1/payload/AB12"));
  }
  HttpResponse response;
  response.statusCode = status;
  response.data = std::move(responseBody);
  response.headers = std::move(responseHeaders);
  response.requestOptions = request;
  return HttpException(HttpException::Kind::BadResponse, request, QStringLiteral("bad response"), response);
}

std::string text(const Json& value) {
  return value.is_string() ? value.get<std::string>() : value.dump();
}

}  // namespace

class TestDiagnosticsRecords : public QObject {
  Q_OBJECT

 private slots:
  void dsnParsing_data() {
    QTest::addColumn<QString>("dsn");
    QTest::addColumn<QString>("envelope");
    QTest::addColumn<QString>("auth");
    QTest::newRow("plain") << "https://abc123@errors.example/42" << "https://errors.example/api/42/envelope/"
                           << "Sentry sentry_version=7, sentry_client=c, sentry_key=abc123";
    QTest::newRow("port and path") << "https://k1@127.0.0.1:8443/prefix/sub/7/" << "https://127.0.0.1:8443/prefix/sub/api/7/envelope/"
                                   << "Sentry sentry_version=7, sentry_client=c, sentry_key=k1";
    QTest::newRow("secret") << "http://pub:sec@host/9" << "http://host/api/9/envelope/"
                            << "Sentry sentry_version=7, sentry_client=c, sentry_key=pub, sentry_secret=sec";
    QTest::newRow("empty") << "" << "" << "";
    QTest::newRow("no key") << "https://errors.example/42" << "" << "";
    QTest::newRow("no project") << "https://abc@errors.example/" << "" << "";
    QTest::newRow("project not a number") << "https://abc@errors.example/proj" << "" << "";
    QTest::newRow("other scheme") << "ftp://abc@errors.example/42" << "" << "";
    QTest::newRow("not a url") << "abc@@::/42" << "" << "";
  }
  void dsnParsing() {
    QFETCH(QString, dsn);
    QFETCH(QString, envelope);
    QFETCH(QString, auth);
    QString error;
    const std::optional<SentryDsn> parsed = SentryDsn::parse(dsn, &error);
    if (envelope.isEmpty()) {
      QVERIFY(!parsed);
      QVERIFY(!error.isEmpty());
      return;
    }
    QVERIFY2(parsed, qPrintable(error));
    QCOMPARE(parsed->envelopeUrl().toString(), envelope);
    QCOMPARE(QString::fromUtf8(parsed->authHeader(QStringLiteral("c"))), auth);
  }

  void badDsnIsLoggedOnceAndReportingStaysOff() {
    TestHome home;
    SentryClient client;
    SentryOptions options;
    options.dsn = QStringLiteral("https://secretkey123@errors.example/not-a-project");
    QVERIFY(!client.start(options));
    QVERIFY(!client.start(options));
    QCOMPARE(home.log->count(QStringLiteral("Отправка отчётов об ошибках выключена")), 1);
    QVERIFY2(!home.log->joined().contains(QStringLiteral("secretkey123")), qPrintable(home.log->joined()));
    client.captureUnhandled(QStringLiteral("boom"), QString(), false);
    QVERIFY(!client.isEnabled());
    QCOMPARE(client.queued(), 0);
  }

  void payloadNotFoundEvent() {
    HttpRequestOptions request;
    request.url = QUrl(QStringLiteral("https://payloads.example/api/v1/payload/AB12"));
    request.query = {{QStringLiteral("lang"), QStringLiteral("ru")}};
    request.extra.insert(QLatin1String(HttpRequestOptions::extraPath), QStringLiteral("/api/v1/payload/AB12"));
    request.headers = {{QStringLiteral("authorization"), QStringLiteral("Bearer eyJhbGciOi.abc.def")},
                       {QStringLiteral("Accept"), QStringLiteral("application/json")}};
    const Json event = FailedRequestInterceptor::buildEvent(
        failure(404, Json{{"detail", "Not found"}}, {{QStringLiteral("Content-Length"), QStringLiteral("22")}}, request),
        Limit::Small, Limit::Small);

    const Json& exception = event["exception"]["values"][0];
    QCOMPARE(text(exception["value"]),
             std::string("Failed GET https://payloads.example/api/v1/payload/AB12?lang=ru,  status code: 404"));
    QCOMPARE(text(exception["type"]), std::string(FailedRequestInterceptor::errorType));
    QCOMPARE(text(exception["mechanism"]["type"]), std::string(FailedRequestInterceptor::mechanismType));
    QCOMPARE(text(event["transaction"]), std::string("/api/v1/payload/AB12"));
    QCOMPARE(text(event["request"]["url"]), std::string("https://payloads.example/api/v1/payload/AB12"));
    QCOMPARE(text(event["request"]["query_string"]), std::string("lang=ru"));
    QCOMPARE(text(event["request"]["headers"]["authorization"]), std::string("***"));
    QCOMPARE(text(event["request"]["headers"]["Accept"]), std::string("application/json"));
    QCOMPARE(event["contexts"]["response"]["status_code"].get<int>(), 404);
    QCOMPARE(event["contexts"]["response"]["body_size"].get<int>(), 22);
    QCOMPARE(text(event["contexts"]["response"]["data"]), std::string(R"({"detail":"Not found"})"));
    QCOMPARE(event["tags"], (Json{{"error_message", "Not found"}, {"status_code", "404"}}));
    QVERIFY(!event["request"].contains("data"));
  }

  void bodyLimits_data() {
    QTest::addColumn<int>("limit");
    QTest::addColumn<int>("length");
    QTest::addColumn<bool>("attached");
    QTest::newRow("small 4000") << int(Limit::Small) << 4000 << true;
    QTest::newRow("small 4001") << int(Limit::Small) << 4001 << false;
    QTest::newRow("medium 10000") << int(Limit::Medium) << 10000 << true;
    QTest::newRow("medium 10001") << int(Limit::Medium) << 10001 << false;
    QTest::newRow("never 1") << int(Limit::Never) << 1 << false;
    QTest::newRow("always 50000") << int(Limit::Always) << 50000 << true;
  }
  void bodyLimits() {
    QFETCH(int, limit);
    QFETCH(int, length);
    QFETCH(bool, attached);
    HttpRequestOptions request;
    request.method = QStringLiteral("POST");
    request.url = QUrl(QStringLiteral("https://terminals.example/t"));
    request.data = std::string(static_cast<size_t>(length), 'x');
    const Json event = FailedRequestInterceptor::buildEvent(failure(500, std::string(static_cast<size_t>(length), 'y'), {}, request),
                                                            Limit(limit), Limit(limit));
    QCOMPARE(event["request"].contains("data"), attached);
    QCOMPARE(event["contexts"]["response"].contains("data"), attached);
    if (attached) QCOMPARE(event["request"]["data"].get<std::string>().size(), static_cast<size_t>(length));
  }

  void bodySize_data() {
    QTest::addColumn<QString>("name");
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("size");  // -1: none
    QTest::newRow("missing") << "X-Other" << "5" << -1;
    QTest::newRow("not a number") << "content-length" << "abc" << -1;
    QTest::newRow("negative") << "Content-Length" << "-1" << -1;
    QTest::newRow("zero") << "content-length" << "0" << 0;
    QTest::newRow("several values") << "content-length" << "120, 120" << 120;
  }
  void bodySize() {
    QFETCH(QString, name);
    QFETCH(QString, value);
    QFETCH(int, size);
    const Json event = FailedRequestInterceptor::buildEvent(failure(502, nullptr, {{name, value}}), Limit::Small, Limit::Small);
    const Json& response = event["contexts"]["response"];
    QCOMPARE(response.contains("body_size"), size >= 0);
    if (size >= 0) QCOMPARE(response["body_size"].get<int>(), size);
    QVERIFY(!response.contains("data"));
  }

  void tags_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("tags");
    QTest::newRow("detail and code") << R"({"detail":"bad","code":"E1","error_code":"E2"})"
                                     << R"({"error_message":"bad","error_code":"E1","status_code":"422"})";
    QTest::newRow("error_code fallback") << R"({"code":5,"error_code":"E2"})" << R"({"error_code":"E2","status_code":"422"})";
    QTest::newRow("detail not text") << R"({"detail":[{"loc":["body","x"],"msg":"field required"}],"code":"V"})"
                                     << R"({"error_code":"V","status_code":"422"})";
    QTest::newRow("array body") << R"([{"detail":"x"}])" << R"({"status_code":"422"})";
    QTest::newRow("text body") << R"("<html>bad gateway</html>")" << R"({"status_code":"422"})";
  }
  void tags() {
    QFETCH(QString, body);
    QFETCH(QString, tags);
    const Json event = FailedRequestInterceptor::buildEvent(failure(422, Json::parse(body.toStdString())), Limit::Small, Limit::Small);
    QCOMPARE(QString::fromStdString(event["tags"].dump()), tags);
  }

  void secretsAreMasked_data() {
    QTest::addColumn<QString>("contentType");
    QTest::addColumn<bool>("asText");  // the body held as text, else as a map
    QTest::addColumn<QString>("body");
    QTest::addColumn<QStringList>("hidden");
    QTest::addColumn<QStringList>("kept");
    QTest::newRow("form text") << HttpRequestOptions::contentTypeForm << true
                               << "grant_type=password&username=vistel-app&password=p%26ss+w0rd&client_secret=cs-1&client_id=cli"
                               << QStringList{"p%26ss+w0rd", "cs-1", "ss+w0rd"}
                               << QStringList{"grant_type=password", "username=vistel-app", "password=***", "client_secret=***", "client_id=cli"};
    QTest::newRow("json text") << HttpRequestOptions::contentTypeJson << true
                               << R"({"user":"u","password":"a b c","nested":{"refresh_token":"r.t","access_token":"a.t"}})"
                               << QStringList{"a b c", "r.t", "a.t"} << QStringList{R"("user":"u")", R"("password":"***")"};
    QTest::newRow("map") << HttpRequestOptions::contentTypeForm << false
                         << R"({"grant_type":"password","password":"pw-9","client_secret":"cs-9"})"
                         << QStringList{"pw-9", "cs-9"} << QStringList{R"("grant_type":"password")"};
  }
  void secretsAreMasked() {
    QFETCH(QString, contentType);
    QFETCH(bool, asText);
    QFETCH(QString, body);
    QFETCH(QStringList, hidden);
    QFETCH(QStringList, kept);
    HttpRequestOptions request;
    request.method = QStringLiteral("POST");
    request.url = QUrl(QStringLiteral("https://auth.example/realms/master/protocol/openid-connect/token"));
    request.contentType = contentType;
    request.data = asText ? Json(body.toStdString()) : Json::parse(body.toStdString());
    request.headers = {{QStringLiteral("AUTHORIZATION"), QStringLiteral("Basic dXNlcjpwYXNz")}};
    const Json event = FailedRequestInterceptor::buildEvent(
        failure(401, Json{{"error", "invalid_grant"}, {"access_token", "leaked.token"}}, {}, request), Limit::Small, Limit::Always);
    const QString dumped = QString::fromStdString(event.dump());
    for (const QString& secret : hidden + QStringList{"dXNlcjpwYXNz", "leaked.token"})
      QVERIFY2(!dumped.contains(secret), qPrintable(secret + QStringLiteral(" in ") + dumped));
    const QString data = QString::fromStdString(event["request"]["data"].get<std::string>());
    for (const QString& part : kept) QVERIFY2(data.contains(part), qPrintable(part + QStringLiteral(" not in ") + data));
    QCOMPARE(text(event["request"]["headers"]["AUTHORIZATION"]), std::string("***"));
  }

  void failureWithoutResponseIsAPlainException() {
    const SentryEvent::Described described = SentryEvent::describe(std::make_exception_ptr(
        HttpException(HttpException::Kind::ConnectionError, HttpRequestOptions{}, QStringLiteral("refused"))));
    QCOMPARE(described.type, QStringLiteral("HttpException"));
    QVERIFY(described.value.contains(QStringLiteral("refused")));
  }

  // However the compiler was handed a file (ccache makes paths relative to the build folder),
  // a report names it from the checkout.
  void errorPlaceNamesTheFileFromTheCheckout_data() {
    QTest::addColumn<QString>("fileName");
    QTest::addColumn<QString>("expected");
    QTest::newRow("relative to the build folder") << "../src/app/api/Request.h"
                                                  << "src/app/api/Request.h";
    QTest::newRow("from a nested build folder") << "../../tests/x/t.cpp"
                                                << "tests/x/t.cpp";
    QTest::newRow("absolute, another checkout") << "/home/ci/gd/src/app/tools/T.cpp"
                                                << "src/app/tools/T.cpp";
    QTest::newRow("Windows") << "C:\\b\\gd\\bench\\b.cpp"
                             << "bench/b.cpp";
    QTest::newRow("outside the checkout") << "/usr/include/c++/12/bits/x.h"
                                          << "/usr/include/c++/12/bits/x.h";
  }
  void errorPlaceNamesTheFileFromTheCheckout() {
    QFETCH(QString, fileName);
    QFETCH(QString, expected);
    QCOMPARE(ErrorPlace::sourcePath(fileName.toUtf8().constData()), expected);
  }

  void envelopeItemLengthCountsBytes() {
    Json event = SentryEvent::exception(QStringLiteral("E"), QStringLiteral("Ошибка ₽"), QStringLiteral("generic"), true,
                                        QStringLiteral("src/a.cpp:12 in void Foo::bar()\nsrc/main.cpp:3 in int main()"));
    event["event_id"] = SentryEvent::newId().toStdString();
    const QByteArray envelope = SentryEvent::envelope(event, QDateTime::currentDateTimeUtc());
    const QList<QByteArray> lines = envelope.split('\n');
    QCOMPARE(lines.size(), 4);  // header, item header, payload, and the empty rest after the final newline
    const Json header = Json::parse(lines[0].toStdString());
    QCOMPARE(header["event_id"], event["event_id"]);
    QVERIFY(!header.contains("dsn"));
    const Json itemHeader = Json::parse(lines[1].toStdString());
    QCOMPARE(itemHeader["length"].get<qsizetype>(), lines[2].size());
    const Json payload = Json::parse(lines[2].toStdString());
    QCOMPARE(payload["exception"]["values"][0]["stacktrace"]["frames"][0]["function"].get<std::string>(),
             std::string("src/main.cpp:3 in int main()"));
  }

  void retryAfter_data() {
    QTest::addColumn<int>("status");
    QTest::addColumn<QByteArray>("retryAfter");
    QTest::addColumn<QByteArray>("rateLimits");
    QTest::addColumn<int>("seconds");  // -1: no pause
    QTest::newRow("429 seconds") << 429 << QByteArray("120") << QByteArray() << 120;
    QTest::newRow("429 without header") << 429 << QByteArray() << QByteArray() << 60;
    QTest::newRow("429 absurd") << 429 << QByteArray("99999999999") << QByteArray() << 86400;
    QTest::newRow("rate limits for errors") << 429 << QByteArray("5") << QByteArray("30:transaction:key, 90:error;default:org") << 90;
    QTest::newRow("rate limits all categories") << 200 << QByteArray() << QByteArray("45::organization") << 45;
    QTest::newRow("rate limits other category only") << 200 << QByteArray() << QByteArray("45:transaction:key") << -1;
    QTest::newRow("429 limiting transactions only") << 429 << QByteArray("60") << QByteArray("60:transaction:organization") << -1;
    QTest::newRow("categories with spaces") << 429 << QByteArray("60") << QByteArray("30: transaction ; error :key") << 30;
    QTest::newRow("unreadable limits") << 429 << QByteArray("20") << QByteArray("soon") << 20;
    QTest::newRow("500") << 500 << QByteArray("30") << QByteArray() << -1;
  }
  void retryAfter() {
    QFETCH(int, status);
    QFETCH(QByteArray, retryAfter);
    QFETCH(QByteArray, rateLimits);
    QFETCH(int, seconds);
    const std::optional<int> pause = SentryClient::retryAfterSeconds(status, retryAfter, rateLimits, QDateTime::currentDateTime());
    QCOMPARE(pause.value_or(-1), seconds);
  }

  void oldestAcceptableTimestamp_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("instant");  // UTC, ISO with ms; empty: none
    QTest::newRow("Z") << "x 'entry too far behind, oldest acceptable timestamp is: 2026-01-01T09:00:00Z'," << "2026-01-01T09:00:00.000Z";
    QTest::newRow("fraction Z") << "oldest acceptable timestamp is: 2026-01-01T09:00:00.123456789Z" << "2026-01-01T09:00:00.123Z";
    QTest::newRow("offset") << "oldest acceptable timestamp is: 2026-01-01T12:00:00.5+03:00, next" << "2026-01-01T09:00:00.500Z";
    QTest::newRow("trailing colon") << "oldest acceptable timestamp is: 2026-01-01T09:00:00Z: more" << "2026-01-01T09:00:00.000Z";
    QTest::newRow("no time") << "entry too far behind" << "";
    QTest::newRow("impossible date") << "oldest acceptable timestamp is: 2026-13-45T09:00:00Z" << "";
  }
  void oldestAcceptableTimestamp() {
    QFETCH(QString, text);
    QFETCH(QString, instant);
    TestHome home;
    const std::optional<Instant> parsed = ServiceLogSender::parseOldestAcceptableTimestamp(text);
    QCOMPARE(parsed.has_value(), !instant.isEmpty());
    if (parsed) {
      const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(parsed->time_since_epoch()).count();
      QCOMPARE(QDateTime::fromMSecsSinceEpoch(ms, Qt::UTC).toString(Qt::ISODateWithMs), instant);
    }
    QCOMPARE(home.log->contains(QStringLiteral("Ошибка парсинга времени из ошибки Loki")), text.contains(QStringLiteral("2026-13")));
  }

  void pendingEventsAreCapped() {
    TestHome home;
    auto clock = std::make_shared<ManualClock>();
    ServiceLogSender sender(*clock);
    for (int i = 0; i < ServiceLogSender::maxPending; ++i) sender.addLog(LogEvent{LogLevel::Info, QString::number(i)});
    sender.addLog(LogEvent{LogLevel::Info, QStringLiteral("1000")});
    QCOMPARE(sender.pendingCount(), 1001);
    sender.addLog(LogEvent{LogLevel::Info, QStringLiteral("1001")});
    QCOMPARE(sender.pendingCount(), 1001);
    QCOMPARE(sender.pendingEvents().front()->message, QStringLiteral("1"));
    QCOMPARE(sender.pendingEvents().back()->message, QStringLiteral("1001"));
    QCOMPARE(sender.lostCount(), 1);

    // Long entries are capped by their bytes, newest kept.
    const QString longText(5000, u'y');
    for (int i = 0; i < 1000; ++i) sender.addLog(LogEvent{LogLevel::Info, QString::number(i) + longText});
    QVERIFY2(sender.pendingBytes() <= ServiceLogSender::maxPendingBytes, qPrintable(QString::number(sender.pendingBytes())));
    QVERIFY(sender.pendingCount() < 300);
    QCOMPARE(sender.pendingEvents().back()->message, QStringLiteral("999") + longText);
    // Whatever is not pending any more was counted.
    QCOMPARE(sender.lostCount() + sender.pendingCount(), ServiceLogSender::maxPending + 2 + 1000);
  }

  // Each report: "second|kind" or "second|kind|key"; sent: one letter per report, s(ent) or h(eld).
  void throttle_data() {
    QTest::addColumn<QStringList>("reports");
    QTest::addColumn<QString>("sent");
    QTest::newRow("same kind within a minute") << QStringList{"0|A", "59|A"} << "sh";
    QTest::newRow("same kind a minute later") << QStringList{"0|A", "60|A"} << "ss";
    QTest::newRow("other kinds") << QStringList{"0|A", "1|B"} << "ss";
    QTest::newRow("numbers make no new kind") << QStringList{"0|status 404 at 10:01", "1|status 500 at 10:02"} << "sh";
    QTest::newRow("a key once per run") << QStringList{"0|P|a", "120|P|a", "240|P|b"} << "shs";
    QStringList hour;
    for (int i = 0; i < 61; ++i) hour << QStringLiteral("%1|kind %2").arg(i).arg(QChar(u'a' + i % 26)) + QString(i / 26, u'z');
    hour << QStringLiteral("3600|another");
    QTest::newRow("sixty an hour in all") << hour << QString(60, u's') + QStringLiteral("hs");
  }
  void throttle() {
    QFETCH(QStringList, reports);
    QFETCH(QString, sent);
    SentryThrottle throttle;
    const SteadyTime start = std::chrono::steady_clock::now();
    QString outcome;
    for (const QString& report : reports) {
      const QStringList parts = report.split(u'|');
      const SteadyTime at = start + std::chrono::seconds(parts[0].toInt());
      const QString kind = SentryThrottle::fingerprint(SentryEvent::exception(QStringLiteral("E"), parts[1], QStringLiteral("m"), true));
      const bool first = parts.size() < 3 || throttle.firstFor(parts[2], kind, at);
      outcome += first && throttle.admit(kind, at) ? u's' : u'h';
    }
    QCOMPARE(outcome, sent);
    const int held = static_cast<int>(sent.count(u'h'));
    QCOMPARE(throttle.heldBack(), held);
    const Json counts = throttle.takeHeldBack(QDateTime::currentDateTimeUtc(), start);
    QCOMPARE(counts.is_null(), held == 0);
    if (held > 0) QCOMPARE(counts["reports"].get<int>(), held);
    QCOMPARE(throttle.heldBack(), 0);
  }
};

QTEST_GUILESS_MAIN(TestDiagnosticsRecords)
#include "test_diagnostics_records.moc"

// pos-sim run as a process, spoken to the way the display and the field engineers do:
// HTTPS trusting only the simulator's CA, and a real AMQP consumer on the display's queue.
#include "tests/common/TestContext.h"
#include "tests/common/ChildProcesses.h"
#include "tools/common/AmqpConnection.h"
#include "tools/common/LocalProcesses.h"

#include <QDateTime>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QNetworkAccessManager>
#include <QNetworkReply>
#include <QProcess>
#include <QSslCertificate>
#include <QSslConfiguration>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QUrlQuery>

#include <nlohmann/json.hpp>

#include <QSet>

#include <memory>
#include <optional>
#include <vector>

#include <signal.h>

using Json = nlohmann::ordered_json;

namespace {

// One finished HTTP exchange. A status of 0 means no HTTP answer arrived at all, and then error
// holds the reason; an answer such as 401 or 503 is an ordinary result with error left empty.
struct Reply {
  int status = 0;
  QByteArray body;
  QString error;
  QByteArray retryAfter;
  // Parses with exceptions off, so a body that is not JSON gives a discarded value. Such a value
  // fails is_object(), which lets a test report it as a failed check instead of ending in an
  // exception.
  Json json() const { return Json::parse(body.constData(), body.constData() + body.size(), nullptr, false); }
};

// Gives a null value when the file cannot be opened and a discarded one when its text is not JSON.
// Both fail is_object(), the check initTestCase() makes on the two files it loads.
Json readJsonFile(const QString& path) {
  QFile file(path);
  if (!file.open(QIODevice::ReadOnly)) return {};
  const QByteArray text = file.readAll();
  return Json::parse(text.constData(), text.constData() + text.size(), nullptr, false);
}

// Returns an empty string when the key is missing, when its value is not a string, or when value
// is not an object. Checks for a non-empty result therefore test presence and type in one go.
QString str(const Json& value, const char* key) {
  const auto it = value.find(key);
  return it != value.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

QByteArray dump(const Json& value) {
  return QByteArray::fromStdString(value.dump());
}

// A macro, so that a failure is reported at the caller's line and leaves the calling test.
// ordered_json keeps its keys in insertion order and compares them in that order, so the same keys
// in a different order count as different. The arguments can be evaluated twice and should have no
// side effects.
#define QVERIFY_SAME_JSON(actual, expected)                                                      \
  QVERIFY2((actual) == (expected),                                                                \
           qPrintable(QStringLiteral("actual %1\nexpected %2")                                    \
                          .arg(QString::fromUtf8(dump(actual)), QString::fromUtf8(dump(expected)))))

}  // namespace

// Runs one simulator process for the whole class and lets the tests build on each other. Qt Test
// calls the private slots in the order they are declared here, whatever the order of the
// definitions below. connectGivesAccessToItsOwnQueueOnly() stores the connect reply whose broker
// account the later consumer tests use, killedBrokerIsReportedAndComesBackWithTheSameQueues()
// replaces the broker process, and terminatingStopsBrokerAndEpmd() ends the simulator. Moving a
// slot can therefore break others.
class TestPosSim : public QObject {
  Q_OBJECT

 private slots:
  // If this fails, Qt Test runs none of the test functions, so they can rely on the URLs, settings
  // and TLS setup it stores.
  void initTestCase();
  void cleanupTestCase();

  void tokenGrant_data();
  void tokenGrant();
  void revokedTokenIsRefusedAndANewOneWorks();
  void payloadByCode_data();
  void payloadByCode();
  void payloadsThrottleCodeGuessing();
  // Has to stay ahead of the tests that open a consumer, because it fills connectReply_.
  void connectGivesAccessToItsOwnQueueOnly();
  void contextIsPublishedAndReturnedBySubscribe();
  void rawPublishArrivesUnchanged();
  void serviceFaultsAnswerTheGivenStatusCountTimes_data();
  void serviceFaultsAnswerTheGivenStatusCountTimes();
  void delayFaultHoldsEveryAnswer();
  void publishingFaults();
  void closeConnectionsDropsTheDisplaysConnection();
  void killedBrokerIsReportedAndComesBackWithTheSameQueues();
  void threeDisplaysEachHaveTheirOwnPairing();
  void stateFilesDescribeTheSimulator();
  // Has to stay last: after it no simulator is left to answer.
  void terminatingStopsBrokerAndEpmd();

 private:
  Reply call(const QByteArray& method, const QString& url, const QByteArray& body = {},
             const QList<QPair<QByteArray, QByteArray>>& headers = {});
  // Posts JSON to the control address. Bodies that are not JSON, and GET requests, go through
  // call() directly.
  Reply control(const QString& path, const Json& body);
  QString newToken();
  Reply getPayload(const QString& code, const QString& token);
  AmqpConnection::Settings displayBrokerSettings() const { return brokerSettingsOf(connectReply_); }
  // Static and given the reply as an argument, so that the test with three displays can use it for
  // replies other than connectReply_.
  static AmqpConnection::Settings brokerSettingsOf(const Json& connectReply);
  void openConsumer(AmqpConnection& consumer);
  // An empty optional means no message came; a discarded Json inside it means one came that was
  // not JSON.
  std::optional<Json> nextJson(AmqpConnection& consumer, int timeoutMs = 5000);

  // Declared before sim_, so it is destroyed after it: the process is gone by the time its state
  // directory is removed.
  QTemporaryDir state_;
  QProcess sim_;
  // Everything read from the simulator, from its start to its end. The last test searches it for
  // credentials, so output that is read must be appended here and not dropped.
  QByteArray simOutput_;
  QNetworkAccessManager network_;
  QSslConfiguration tls_;
  // The content of sim.json, except that broker_pid is overwritten once the broker has been
  // restarted.
  Json simInfo_;
  Json displayConfig_;
  QString services_;
  QString control_;
  // The display's own id, not the plugin's terminal id from sim.json. It goes into the connect
  // URL, and with "-vistel-app" appended it names the display's queue.
  QString displayTerminalId_ = QStringLiteral("7d4f8a52-0c1b-4a8e-9d55-3f2a1b6c9e01");
  // Null until the connect test has had its 200. Tests that need it check is_object() first, so a
  // failed connect shows up there and not as a broker error.
  Json connectReply_;
};

void TestPosSim::initTestCase() {
  QVERIFY(state_.isValid());
  sim_.setProgram(QStringLiteral(POS_SIM_EXECUTABLE));
  // Three pairings: the tests of one display use the first, as a single display would.
  sim_.setArguments({QStringLiteral("--state-dir"), state_.path(), QStringLiteral("--no-script"),
                     QStringLiteral("--displays"), QStringLiteral("3")});
  // Puts stderr into the same stream, so the ready line is found on either channel and the
  // credential search at the end covers both.
  sim_.setProcessChannelMode(QProcess::MergedChannels);
  endWithThisProcess(sim_);
  sim_.start();
  QVERIFY2(sim_.waitForStarted(10000), qPrintable(sim_.errorString()));
  QElapsedTimer waited;
  waited.start();
  // Ends on the ready line, on the simulator's exit or after 150 seconds, whichever comes first.
  // The search runs over the collected output, so a ready line split between two reads is still
  // found.
  while (!simOutput_.contains("pos-sim ready\n") && sim_.state() == QProcess::Running && waited.elapsed() < 150000) {
    // Blocks for at most a second and its result is ignored: a quiet second just leads to another
    // look at the three conditions.
    sim_.waitForReadyRead(1000);
    simOutput_ += sim_.readAll();
  }
  // Prints the whole output on failure, which is where a simulator that exited early will have
  // said why.
  QVERIFY2(simOutput_.contains("pos-sim ready\n"), simOutput_.constData());

  // Read after the ready line has been seen, so the simulator has to have written both files
  // before it prints that line.
  simInfo_ = readJsonFile(state_.filePath(QStringLiteral("sim.json")));
  displayConfig_ = readJsonFile(state_.filePath(QStringLiteral("display-config.json")));
  QVERIFY(simInfo_.is_object());
  QVERIFY(displayConfig_.is_object());
  services_ = str(simInfo_, "services_url");
  control_ = str(simInfo_, "control_url");

  // Trust the simulator's CA and nothing else; verification stays on.
  const QList<QSslCertificate> ca = QSslCertificate::fromPath(str(displayConfig_, "ca_certificates_file"));
  // fromPath() gives an empty list for a missing or unreadable file. Without this check that would
  // surface later, as a failed handshake in every HTTPS call.
  QCOMPARE(ca.size(), 1);
  tls_ = QSslConfiguration::defaultConfiguration();
  // Replaces the authorities of the default configuration instead of adding to them, so a
  // certificate signed by a public authority would be refused as well.
  tls_.setCaCertificates(ca);
  tls_.setPeerVerifyMode(QSslSocket::VerifyPeer);
}

void TestPosSim::cleanupTestCase() {
  // After a full run the last test has already stopped the simulator and there is nothing to do.
  // If that test did not get that far, the process is asked to end first and killed after a
  // minute, since a killed simulator cannot stop its broker itself.
  if (sim_.state() != QProcess::NotRunning) {
    sim_.terminate();
    if (!sim_.waitForFinished(60000)) sim_.kill();
  }
}

// Makes the asynchronous network call synchronous by running a local event loop until the reply
// has finished. HTTP error statuses are returned like any other, which is what lets the tests
// compare them.
Reply TestPosSim::call(const QByteArray& method, const QString& url, const QByteArray& body,
                       const QList<QPair<QByteArray, QByteArray>>& headers) {
  QNetworkRequest request{QUrl(url)};
  request.setSslConfiguration(tls_);
  // A transfer stalled for a minute is aborted. That also emits finished, so the loop below cannot
  // wait for ever on a silent server.
  request.setTransferTimeout(60000);
  bool hasContentType = false;
  for (const auto& [name, value] : headers) {
    request.setRawHeader(name, value);
    // Header names are case-insensitive, so "content-type" from a caller has to count too. The
    // token requests pass their form type this way and must not be turned into JSON.
    hasContentType = hasContentType || name.compare("Content-Type", Qt::CaseInsensitive) == 0;
  }
  // An empty body gets no content type; any other body without one is sent as JSON, even the
  // deliberately malformed one of the raw publish test.
  if (!hasContentType && !body.isEmpty()) request.setHeader(QNetworkRequest::ContentTypeHeader, "application/json");
  QNetworkReply* reply = network_.sendCustomRequest(request, method, body);
  QEventLoop loop;
  connect(reply, &QNetworkReply::finished, &loop, &QEventLoop::quit);
  loop.exec();
  Reply result;
  // Without an HTTP answer the attribute is an invalid QVariant, which converts to 0.
  result.status = reply->attribute(QNetworkRequest::HttpStatusCodeAttribute).toInt();
  result.body = reply->readAll();
  result.retryAfter = reply->rawHeader("Retry-After");
  if (result.status == 0) result.error = reply->errorString();
  // The reply's data has been copied into result by now; the object itself is released once
  // control is back in an event loop.
  reply->deleteLater();
  return result;
}

Reply TestPosSim::control(const QString& path, const Json& body) {
  return call("POST", control_ + path, dump(body));
}

// Requests a fresh token with the display's own credentials and gives an empty string for any
// status but 200. Each call is a real request to the token service, so it also uses up one count
// of a fault set on that service.
QString TestPosSim::newToken() {
  QUrlQuery form;
  form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
  form.addQueryItem(QStringLiteral("client_id"), str(displayConfig_, "auth_client_id"));
  form.addQueryItem(QStringLiteral("username"), str(displayConfig_, "auth_user_name"));
  form.addQueryItem(QStringLiteral("password"), str(displayConfig_, "auth_password"));
  const Reply reply = call("POST", services_ + QStringLiteral("/realms/master/protocol/openid-connect/token"),
                           form.toString(QUrl::FullyEncoded).toUtf8(),
                           {{"Content-Type", "application/x-www-form-urlencoded"}});
  if (reply.status != 200) return {};
  return str(reply.json(), "access_token");
}

// An empty token leaves the Authorization header out altogether, which is how the "no token" row
// gets its 401.
Reply TestPosSim::getPayload(const QString& code, const QString& token) {
  QList<QPair<QByteArray, QByteArray>> headers;
  if (!token.isEmpty()) headers.append({"Authorization", "Bearer " + token.toUtf8()});
  return call("GET", services_ + QStringLiteral("/api/v1/payload/") + code, {}, headers);
}

// Each row runs tokenGrant() once. Bad credentials are expected to give 401, while a realm that
// does not exist gives 404 even with the right client and password.
void TestPosSim::tokenGrant_data() {
  QTest::addColumn<QString>("realm");
  QTest::addColumn<QString>("clientId");
  QTest::addColumn<bool>("rightPassword");
  QTest::addColumn<int>("status");
  QTest::newRow("the display's settings") << "master" << "services-cli" << true << 200;
  QTest::newRow("wrong password") << "master" << "services-cli" << false << 401;
  QTest::newRow("wrong client") << "master" << "other-client" << true << 401;
  QTest::newRow("unknown realm") << "other" << "services-cli" << true << 404;
}

void TestPosSim::tokenGrant() {
  QFETCH(QString, realm);
  QFETCH(QString, clientId);
  QFETCH(bool, rightPassword);
  QFETCH(int, status);
  QUrlQuery form;
  form.addQueryItem(QStringLiteral("grant_type"), QStringLiteral("password"));
  form.addQueryItem(QStringLiteral("client_id"), clientId);
  form.addQueryItem(QStringLiteral("username"), str(displayConfig_, "auth_user_name"));
  form.addQueryItem(QStringLiteral("password"), rightPassword ? str(displayConfig_, "auth_password") : QStringLiteral("x+y z"));
  const Reply reply = call("POST", services_ + QStringLiteral("/realms/%1/protocol/openid-connect/token").arg(realm),
                           form.toString(QUrl::FullyEncoded).toUtf8(),
                           {{"Content-Type", "application/x-www-form-urlencoded"}});
  QCOMPARE(reply.status, status);
  const Json body = reply.json();
  QVERIFY(body.is_object());
  if (status != 200) {
    // A refusal must still be a JSON object that carries a non-empty "error" string, whichever
    // status it has.
    QVERIFY(!str(body, "error").isEmpty());
    return;
  }
  // Every key of the token reply, with its type.
  QVERIFY(!str(body, "access_token").isEmpty());
  QVERIFY(!str(body, "refresh_token").isEmpty());
  QCOMPARE(str(body, "token_type"), QStringLiteral("Bearer"));
  QVERIFY(body["expires_in"].is_number_integer());
  QVERIFY(body["refresh_expires_in"].is_number_integer());
  QVERIFY(body["not-before-policy"].is_number_integer());
  QVERIFY(body["session_state"].is_string());
  QVERIFY(body["scope"].is_string());
}

void TestPosSim::revokedTokenIsRefusedAndANewOneWorks() {
  const QString code = str(simInfo_, "pairing_code");
  const QString old = newToken();
  // Shows that the token worked before the revocation, so the 401 that follows can come from
  // nothing but the revocation.
  QCOMPARE(getPayload(code, old).status, 200);
  QCOMPARE(control(QStringLiteral("/control/fault"), Json{{"target", "token"}, {"action", "revoke"}}).status, 200);
  QCOMPARE(getPayload(code, old).status, 401);
  // The same code is redeemed again with a new token, so the revocation touches the token and
  // leaves the pairing code valid.
  QCOMPARE(getPayload(code, newToken()).status, 200);
}

void TestPosSim::payloadByCode_data() {
  QTest::addColumn<bool>("issuedCode");
  QTest::addColumn<bool>("withToken");
  QTest::addColumn<int>("status");
  QTest::newRow("issued code") << true << true << 200;
  QTest::newRow("unknown code") << false << true << 404;
  QTest::newRow("no token") << true << false << 401;
}

void TestPosSim::payloadByCode() {
  QFETCH(bool, issuedCode);
  QFETCH(bool, withToken);
  QFETCH(int, status);
  const Reply reply =
      getPayload(issuedCode ? str(simInfo_, "pairing_code") : QStringLiteral("000000x"), withToken ? newToken() : QString());
  QCOMPARE(reply.status, status);
  // The refused rows end here; the checks below apply to an issued code.
  if (status != 200) return;
  const Json body = reply.json();
  QVERIFY(body["seconds_left"].is_number_integer());
  // Zero would mean a code that has already run out, although it was redeemed just now.
  QVERIFY(body["seconds_left"].get<int>() > 0);
  // The same pairing as the launch payload the display is started with.
  QVERIFY_SAME_JSON(body["payload"], readJsonFile(state_.filePath(QStringLiteral("launch-payload.json"))));
  QCOMPARE(str(body["payload"]["connection"], "terminal_id"), str(simInfo_, "plugin_terminal_id"));
  QVERIFY(!str(body["payload"]["terminal_info"]["restaurant"], "address").isEmpty());
}

// Ten wrong codes within a minute from one client, and every further call of it, the right
// code included, answers 429 with the seconds to wait, as the real service does.
void TestPosSim::payloadsThrottleCodeGuessing() {
  // Starts from a clean count. The "unknown code" row before this test was a wrong guess too; with
  // it still counted, the tenth guess below could already be answered 429 instead of 404.
  QCOMPARE(control(QStringLiteral("/control/code-throttle/clear"), Json::object()).status, 200);
  const QString token = newToken();
  // guess0 to guess9 are the ten wrong codes that are still answered as unknown.
  for (int i = 0; i < 10; ++i) QCOMPARE(getPayload(QStringLiteral("guess%1").arg(i), token).status, 404);
  // The eleventh wrong code and the right one must be treated alike, or a guesser could tell from
  // the answer that a code was right.
  for (const QString& code : {QStringLiteral("guess10"), str(simInfo_, "pairing_code")}) {
    const Reply reply = getPayload(code, token);
    QCOMPARE(reply.status, 429);
    // Tells a missing or non-numeric Retry-After apart from a number. The wait has to lie between
    // 1 and 60 seconds because the guesses are counted over one minute.
    bool number = false;
    const int wait = reply.retryAfter.toInt(&number);
    QVERIFY2(number && wait >= 1 && wait <= 60, reply.retryAfter.constData());
  }
  // Lifts the block for the later tests, which redeem pairing codes as the same client; the 200 on
  // the next line shows that it is lifted.
  QCOMPARE(control(QStringLiteral("/control/code-throttle/clear"), Json::object()).status, 200);
  QCOMPARE(getPayload(str(simInfo_, "pairing_code"), token).status, 200);
}

// Takes the broker account out of a connect reply. The port arrives there as a string, and text
// that is not a number becomes port 0.
AmqpConnection::Settings TestPosSim::brokerSettingsOf(const Json& connectReply) {
  const Json& rabbit = connectReply["rabbit_mq_config"];
  AmqpConnection::Settings settings;
  settings.host = str(rabbit, "host");
  settings.port = static_cast<quint16>(str(rabbit, "port").toUInt());
  settings.vhost = str(rabbit, "vhost");
  settings.user = str(rabbit, "user");
  settings.password = str(rabbit, "password");
  return settings;
}

void TestPosSim::connectGivesAccessToItsOwnQueueOnly() {
  const QString connectUrl =
      services_ + QStringLiteral("/api/v1/terminals/%1/components/vistel-app/connect").arg(displayTerminalId_);
  const QByteArray body = R"({"attributes":[{"key":"Device.os","value":"windows"}]})";
  // The body is valid here, so the 401 is due to the missing token; the next call has a token and
  // a malformed body, so its 400 is due to the body.
  QCOMPARE(call("PUT", connectUrl, body).status, 401);
  const QByteArray bearer = "Bearer " + newToken().toUtf8();
  QCOMPARE(call("PUT", connectUrl, R"({"attributes":"no"})", {{"Authorization", bearer}}).status, 400);
  const Reply reply = call("PUT", connectUrl, body, {{"Authorization", bearer}});
  QCOMPARE(reply.status, 200);
  // The one place that fills connectReply_. It is set after the status check, so a refused connect
  // leaves it null.
  connectReply_ = reply.json();
  QVERIFY(connectReply_["id"].is_string());
  QVERIFY(connectReply_["number"].is_number_integer());
  QVERIFY(connectReply_["attributes"].is_array());
  QVERIFY(connectReply_["tasks"].is_array());
  QVERIFY(connectReply_["config"]["data"]["session_timeout_minutes"].is_number_integer());
  QCOMPARE(str(connectReply_["config"]["data"], "settings_pin"), str(displayConfig_, "default_settings_pin"));
  for (const char* key : {"user", "password", "vhost", "host", "port"})
    QVERIFY2(connectReply_["rabbit_mq_config"][key].is_string(), key);
  // The reply gives the port as a string and sim.json gives it as a number, hence the conversion.
  QCOMPARE(str(connectReply_["rabbit_mq_config"], "port").toInt(), simInfo_["amqp_port"].get<int>());

  const QString queue = displayTerminalId_ + QStringLiteral("-vistel-app");
  AmqpConnection display;
  QVERIFY2(display.open(displayBrokerSettings()), qPrintable(display.errorString()));
  // The display's own declare: passive, on a queue that must already exist.
  QVERIFY2(display.declareQueue(queue, true, true, true), qPrintable(display.errorString()));
  // Not passive this time: it asks the broker to create a queue under another display's name,
  // which the account must not be allowed to do.
  QVERIFY(!display.declareQueue(QStringLiteral("somebody-else-vistel-app"), false, true, false));
  QVERIFY2(display.errorString().contains(QLatin1String("ACCESS_REFUSED")), qPrintable(display.errorString()));
  // A refused declare makes the broker close the channel. A publish has no answer of its own in
  // AMQP, so it may still seem to succeed; then the declare after it, which does wait for an
  // answer, has to fail. The declare runs only if the publish returned true.
  QVERIFY(!display.publish(queue, "{}") || !display.declareQueue(queue, true, true, true));

  AmqpConnection elsewhere;
  AmqpConnection::Settings defaultVhost = displayBrokerSettings();
  defaultVhost.vhost = QStringLiteral("/");
  // The right user and password on the default vhost: the account must be valid for its own vhost
  // alone.
  QVERIFY(!elsewhere.open(defaultVhost));

  // A second connect of the same display gets the same account.
  const Reply again = call("PUT", connectUrl, body, {{"Authorization", bearer}});
  QCOMPARE(again.status, 200);
  QVERIFY_SAME_JSON(again.json()["rabbit_mq_config"], connectReply_["rabbit_mq_config"]);
}

// Logs in with the stored connect reply and consumes the display's queue without declaring it, so
// connectReply_ must be set and the queue must exist.
void TestPosSim::openConsumer(AmqpConnection& consumer) {
  QVERIFY2(consumer.open(displayBrokerSettings()), qPrintable(consumer.errorString()));
  QVERIFY2(consumer.consume(displayTerminalId_ + QStringLiteral("-vistel-app")), qPrintable(consumer.errorString()));
}

std::optional<Json> TestPosSim::nextJson(AmqpConnection& consumer, int timeoutMs) {
  const std::optional<QByteArray> body = consumer.nextMessage(timeoutMs);
  if (!body) return std::nullopt;
  return Json::parse(body->constData(), body->constData() + body->size(), nullptr, false);
}

void TestPosSim::contextIsPublishedAndReturnedBySubscribe() {
  QVERIFY(connectReply_.is_object());
  AmqpConnection consumer;
  openConsumer(consumer);
  const Json context = TestContext::load("short_order")
                           .set("/terminalId", str(simInfo_, "plugin_terminal_id").toStdString())
                           .set("/order/discountAmount", "10.50");
  // One second of slack here, and another at the upper bound below, keeps rounding in the
  // timestamp from failing the test.
  const QDateTime before = QDateTime::currentDateTimeUtc().addSecs(-1);
  const Reply pushed = control(QStringLiteral("/control/context"), context);
  QCOMPARE(pushed.status, 200);
  // The simulator has three pairings, but so far one display has connected, so one message is
  // expected.
  QCOMPARE(pushed.json()["published"].get<int>(), 1);

  const std::optional<Json> message = nextJson(consumer);
  QVERIFY2(message.has_value(), qPrintable(consumer.errorString()));
  QCOMPARE(str(*message, "method"), QStringLiteral("create_task"));
  const Json& data = (*message)["data"];
  QCOMPARE(str(data, "method"), QStringLiteral("vistel_update_context"));
  // The envelope is addressed to the display's id, while terminalId inside the payload is the
  // plugin's. The two must not be mixed up.
  QCOMPARE(str(data, "terminal_id"), displayTerminalId_);
  QCOMPARE(str(data, "component_key"), QStringLiteral("vistel-app"));
  QVERIFY_SAME_JSON(data["payload"], context);
  const QDateTime createdAt = QDateTime::fromString(str(data, "created_at"), Qt::ISODateWithMs);
  // Checked before the range, so that an unreadable timestamp is reported with its text.
  QVERIFY2(createdAt.isValid(), qPrintable(str(data, "created_at")));
  QVERIFY(createdAt >= before && createdAt <= QDateTime::currentDateTimeUtc().addSecs(1));

  // The subscription task answers with the same context.
  const QString tasks = services_ + QStringLiteral("/api/v1/terminals/%1/components/%2/tasks?sync=true")
                                        .arg(str(simInfo_, "plugin_terminal_id"), str(simInfo_, "plugin_component_name"));
  const Json task{{"method", "vistel_subscribe"},
                  {"relative_expiration", 60},
                  {"payload", Json{{"terminal_id", displayTerminalId_.toStdString()}, {"device_name", ""}, {"component_key", "vistel-app"}}}};
  // The task goes to the plugin's terminal and component, and the display names itself in the
  // payload. With sync=true the result comes back in this HTTP answer.
  const Reply reply = call("POST", tasks, dump(task), {{"Authorization", "Bearer " + newToken().toUtf8()}});
  QCOMPARE(reply.status, 200);
  const Json answer = reply.json();
  QCOMPARE(answer["status"].get<int>(), 3);
  QVERIFY_SAME_JSON(answer["result"], context);
  for (const char* key : {"id", "terminal_id", "component_key", "method", "updated_at", "created_at"})
    QVERIFY2(answer[key].is_string(), key);
  QVERIFY(answer["relative_expiration"].is_number_integer());

  // update_config goes to the same queue, addressed by "key".
  QCOMPARE(control(QStringLiteral("/control/update-config"), Json{{"settings_pin", "4321"}}).status, 200);
  // Taken from the same consumer as the context above. As this must be the very next message, it
  // also shows that the subscription put nothing on the queue.
  const std::optional<Json> update = nextJson(consumer);
  QVERIFY(update.has_value());
  QCOMPARE(str(*update, "method"), QStringLiteral("update_config"));
  QCOMPARE(str((*update)["data"], "terminal_id"), displayTerminalId_);
  QCOMPARE(str((*update)["data"], "key"), QStringLiteral("vistel-app"));
  QCOMPARE(str((*update)["data"]["data"], "settings_pin"), QStringLiteral("4321"));
}

void TestPosSim::rawPublishArrivesUnchanged() {
  QVERIFY(connectReply_.is_object());
  AmqpConnection consumer;
  openConsumer(consumer);
  const QByteArray body = "not even JSON \xd0\xb6";
  // Uses call() because control() would serialize the body as JSON, and the point is that the
  // bytes are passed on as they are.
  QCOMPARE(call("POST", control_ + QStringLiteral("/control/publish"), body).status, 200);
  // Read as bytes and not through nextJson(), which could not represent this body. The two
  // non-ASCII bytes would show any re-encoding on the way.
  const std::optional<QByteArray> received = consumer.nextMessage(5000);
  QVERIFY2(received.has_value(), qPrintable(consumer.errorString()));
  QCOMPARE(*received, body);
}

void TestPosSim::killedBrokerIsReportedAndComesBackWithTheSameQueues() {
  QVERIFY(connectReply_.is_object());
  const QString connectUrl =
      services_ + QStringLiteral("/api/v1/terminals/%1/components/vistel-app/connect").arg(displayTerminalId_);
  const QByteArray body = R"({"attributes":[{"key":"Device.os","value":"windows"}]})";
  const QByteArray bearer = "Bearer " + newToken().toUtf8();
  const qint64 firstPid = simInfo_["broker_pid"].get<qint64>();

  AmqpConnection consumer;
  openConsumer(consumer);
  QCOMPARE(control(QStringLiteral("/control/broker"), Json{{"action", "explode"}}).status, 400);
  const Reply killed = control(QStringLiteral("/control/broker"), Json{{"action", "kill"}});
  QCOMPARE(killed.status, 200);
  QCOMPARE(str(killed.json(), "broker"), QStringLiteral("down"));
  // Signal 0 delivers nothing and just tests whether the process exists. A dead child that has not
  // been waited for still counts as existing, so the simulator must also have reaped the broker.
  QVERIFY(::kill(static_cast<pid_t>(firstPid), 0) != 0);  // gone, as after a crash
  // While the broker is down the service itself still answers, with 503, and does not hand out an
  // account that cannot be used.
  QCOMPARE(call("PUT", connectUrl, body, {{"Authorization", bearer}}).status, 503);
  // The consumer opened before the kill gets nothing more; the display has to open a new
  // connection, as is done below.
  QVERIFY(!consumer.nextMessage(500).has_value());

  const Reply restarted = control(QStringLiteral("/control/broker"), Json{{"action", "restart"}});
  QCOMPARE(restarted.status, 200);
  QCOMPARE(str(restarted.json(), "broker"), QStringLiteral("up"));
  // The later checks follow the new broker process.
  simInfo_["broker_pid"] = restarted.json()["broker_pid"];
  const Reply again = call("PUT", connectUrl, body, {{"Authorization", bearer}});
  QCOMPARE(again.status, 200);
  // Same port, same account: the display's stored reply still works.
  QVERIFY_SAME_JSON(again.json()["rabbit_mq_config"], connectReply_["rabbit_mq_config"]);
  AmqpConnection after;
  // Still logs in with the reply stored before the kill, not with the one just received.
  openConsumer(after);
  const Json context{{"terminalId", str(simInfo_, "plugin_terminal_id").toStdString()}, {"orderOpened", false}};
  QCOMPARE(control(QStringLiteral("/control/context"), context).status, 200);
  // Waits 15 seconds instead of the usual 5, to give the freshly started broker time to deliver.
  const std::optional<Json> message = nextJson(after, 15000);
  QVERIFY2(message.has_value(), qPrintable(after.errorString()));
  QVERIFY_SAME_JSON((*message)["data"]["payload"], context);
}

// Each pairing is a terminal of its own: its display gets its own queue, vhost and user,
// a context for one display reaches only it, one for all reaches each with its own terminal.
void TestPosSim::threeDisplaysEachHaveTheirOwnPairing() {
  const QString token = newToken();
  const QByteArray bearer = "Bearer " + token.toUtf8();
  const QString firstPlugin = str(simInfo_, "plugin_terminal_id");
  struct Display {
    QString plugin;
    QString queue;
    Json reply;
    std::unique_ptr<AmqpConnection> consumer = std::make_unique<AmqpConnection>();
  };
  // Matches the "--displays 3" the simulator was started with.
  std::vector<Display> displays(3);
  QSet<QString> plugins, vhosts, users;
  for (int i = 0; i < 3; ++i) {
    Display& display = displays[static_cast<size_t>(i)];
    // Pairings are numbered from 1 in file names and in the display parameter but from 0 in
    // sim.json's list: for i = 0 the file is launch-payload-1.json and the entry is pairings[0].
    const Json payload = readJsonFile(state_.filePath(QStringLiteral("launch-payload-%1.json").arg(i + 1)));
    QCOMPARE(str(simInfo_["pairings"][i], "plugin_terminal_id"), str(payload["connection"], "terminal_id"));
    display.plugin = str(payload["connection"], "terminal_id");
    const QString terminal = QStringLiteral("5e0c7a1d-0000-4000-8000-00000000000%1").arg(i + 1);
    display.queue = terminal + QStringLiteral("-vistel-app");
    // Both this attribute and the subscription URL below come from the pairing's launch payload,
    // so the display presents itself as part of that pairing in each call.
    const Json attributes{{"attributes", Json::array({Json{{"key", "Iiko.Terminal.Name"},
                                                           {"value", payload["terminal_info"]["terminal"]["name"]}}})}};
    const Reply connected =
        call("PUT", services_ + QStringLiteral("/api/v1/terminals/%1/components/vistel-app/connect").arg(terminal),
             dump(attributes), {{"Authorization", bearer}});
    QCOMPARE(connected.status, 200);
    display.reply = connected.json();
    const Json task{{"method", "vistel_subscribe"},
                    {"relative_expiration", 60},
                    {"payload", Json{{"terminal_id", terminal.toStdString()}, {"device_name", ""}, {"component_key", "vistel-app"}}}};
    const Reply subscribed = call("POST",
                                  services_ + QStringLiteral("/api/v1/terminals/%1/components/%2/tasks?sync=true")
                                                  .arg(display.plugin, str(simInfo_, "plugin_component_name")),
                                  dump(task), {{"Authorization", bearer}});
    QCOMPARE(subscribed.status, 200);
    // The task belongs to the terminal it was posted to, so the answer names the plugin and not
    // the subscribing display.
    QCOMPARE(str(subscribed.json(), "terminal_id"), display.plugin);
    QVERIFY2(display.consumer->open(brokerSettingsOf(display.reply)), qPrintable(display.consumer->errorString()));
    QVERIFY2(display.consumer->consume(display.queue), qPrintable(display.consumer->errorString()));
    plugins.insert(display.plugin);
    vhosts.insert(str(display.reply["rabbit_mq_config"], "vhost"));
    users.insert(str(display.reply["rabbit_mq_config"], "user"));
  }
  // A set drops duplicates, so a size of 3 means that no two displays share a terminal, a vhost or
  // a user.
  QCOMPARE(plugins.size(), 3);
  QCOMPARE(vhosts.size(), 3);
  QCOMPARE(users.size(), 3);
  // The single pairing named at the top level of sim.json is the first of the list.
  QCOMPARE(displays[0].plugin, firstPlugin);

  auto terminalIdOf = [this](Display& display, int timeoutMs) {
    const std::optional<Json> message = nextJson(*display.consumer, timeoutMs);
    return message ? str((*message)["data"]["payload"], "terminalId") : QStringLiteral("<none>");
  };
  const Json context{{"terminalId", firstPlugin.toStdString()}, {"orderOpened", false}};
  const Reply one = control(QStringLiteral("/control/context?display=2"), context);
  QCOMPARE(one.status, 200);
  QCOMPARE(one.json()["published"].get<int>(), 1);
  // The context was sent with the first plugin's id, yet the second display must receive it with
  // its own: the simulator puts in the id of the pairing it sends to.
  QCOMPARE(terminalIdOf(displays[1], 5000), displays[1].plugin);
  // The second display has its message by now, so half a second is enough to show that nothing
  // went to the other two.
  QCOMPARE(terminalIdOf(displays[0], 500), QStringLiteral("<none>"));
  QCOMPARE(terminalIdOf(displays[2], 500), QStringLiteral("<none>"));

  QCOMPARE(control(QStringLiteral("/control/context"), context).status, 200);
  for (Display& display : displays) QCOMPARE(terminalIdOf(display, 5000), display.plugin);
  // Numbers run from 1 to 3 here, so 4 is refused instead of being ignored or sent to all.
  QCOMPARE(control(QStringLiteral("/control/context?display=4"), context).status, 400);

  // A pairing code issued for the third display pairs with the third terminal.
  const Reply code = control(QStringLiteral("/control/pairing-code?display=3"), Json::object());
  QCOMPARE(code.status, 200);
  const Reply paired = getPayload(str(code.json(), "code"), token);
  QCOMPARE(paired.status, 200);
  QCOMPARE(str(paired.json()["payload"]["connection"], "terminal_id"), displays[2].plugin);

  // Every call above is counted per second under its service.
  const Json requests = call("GET", control_ + QStringLiteral("/control/state")).json()["requests"];
  for (const char* service : {"token", "terminals", "payloads"}) {
    int counted = 0;
    // Each entry of per_second is an array whose element 1 is the number of calls in that second.
    // The sum has to equal the service's total.
    for (const Json& second : requests[service]["per_second"]) counted += second[1].get<int>();
    QVERIFY2(counted >= 1 && counted == requests[service]["total"].get<int>(), service);
  }
  // This test alone made three connects and three subscriptions. Earlier tests called the service
  // as well, hence "at least".
  QVERIFY(requests["terminals"]["total"].get<int>() >= 6);
}

void TestPosSim::serviceFaultsAnswerTheGivenStatusCountTimes_data() {
  QTest::addColumn<QString>("target");
  QTest::addColumn<int>("status");
  QTest::newRow("payloads 500") << "payloads" << 500;
  QTest::newRow("token 401") << "token" << 401;
  QTest::newRow("config 503") << "config" << 503;
}

void TestPosSim::serviceFaultsAnswerTheGivenStatusCountTimes() {
  QFETCH(QString, target);
  QFETCH(int, status);
  // Fetched before the fault is set, because a token request made afterwards would use up one of
  // the two faulty answers when the target is "token".
  const QString token = newToken();
  const QString config = services_ + QStringLiteral("/api/v01/config-app/%1/").arg(str(displayConfig_, "config_id"));
  const QByteArray configKey = str(displayConfig_, "config_backend_key").toUtf8();
  auto callTarget = [&]() -> Reply {
    // newToken() hides the real status, so a refused grant is mapped to 401 here. That fits the
    // one token row; a row with another status would need the status itself.
    if (target == QLatin1String("token")) return newToken().isEmpty() ? Reply{401, {}, {}} : Reply{200, {}, {}};
    // The config service gets its key as the bare header value, without "Bearer".
    if (target == QLatin1String("config")) return call("GET", config, {}, {{"Authorization", configKey}});
    return getPayload(str(simInfo_, "pairing_code"), token);
  };
  const Reply set = control(QStringLiteral("/control/fault"),
                            Json{{"target", target.toStdString()}, {"status", status}, {"count", 2}});
  QCOMPARE(set.status, 200);
  QCOMPARE(callTarget().status, status);
  QCOMPARE(callTarget().status, status);
  // With a count of 2 the first two calls fail and the third succeeds, so the fault ends by itself
  // and nothing has to be reset.
  QCOMPARE(callTarget().status, 200);
}

void TestPosSim::delayFaultHoldsEveryAnswer() {
  QCOMPARE(control(QStringLiteral("/control/fault"), Json{{"target", "delay"}, {"ms", 1500}}).status, 200);
  QElapsedTimer timer;
  timer.start();
  QCOMPARE(call("GET", services_ + QStringLiteral("/images/logo.png")).status, 200);
  const qint64 elapsed = timer.elapsed();
  // Reset after the time is taken, so that this call is not measured, and before the time is
  // checked, so that a failed check does not leave the delay on for the tests that follow.
  QCOMPARE(control(QStringLiteral("/control/fault"), Json{{"reset", true}}).status, 200);
  // 100 ms below the requested delay, as slack for the timers.
  QVERIFY2(elapsed >= 1400, qPrintable(QString::number(elapsed)));
  // An unknown target is refused, so a misspelt fault does not pass unnoticed.
  QCOMPARE(control(QStringLiteral("/control/fault"), Json{{"target", "nowhere"}, {"status", 500}}).status, 400);
}

void TestPosSim::publishingFaults() {
  QVERIFY(connectReply_.is_object());
  AmqpConnection consumer;
  openConsumer(consumer);
  // Each context carries an order id of its own, by which the received messages are told apart.
  auto context = [this](const char* orderId) {
    return Json{{"terminalId", str(simInfo_, "plugin_terminal_id").toStdString()}, {"order", Json{{"id", orderId}}}};
  };
  auto orderIdOf = [](const std::optional<Json>& message) {
    return message ? str((*message)["data"]["payload"]["order"], "id") : QStringLiteral("<none>");
  };

  // Stopped: nothing goes out, the subscription still sees the newest context.
  QCOMPARE(control(QStringLiteral("/control/fault"), Json{{"target", "publish"}, {"action", "stop"}}).status, 200);
  const Json stopped = control(QStringLiteral("/control/context"), context("stopped")).json();
  // The push itself is accepted; it reports that no message was sent.
  QCOMPARE(stopped["published"].get<int>(), 0);
  QVERIFY(!consumer.nextMessage(1500).has_value());
  // The connection must stay open, so that the silence comes from the stopped publishing and not
  // from a lost connection.
  QVERIFY(consumer.isOpen());
  QCOMPARE(control(QStringLiteral("/control/fault"), Json{{"target", "publish"}, {"action", "resume"}}).status, 200);

  // Garbage: the next message is not JSON; the one after is fine again.
  QCOMPARE(control(QStringLiteral("/control/fault"), Json{{"target", "publish"}, {"action", "garbage"}, {"count", 1}}).status, 200);
  control(QStringLiteral("/control/context"), context("garbled"));
  // Also shows that resuming does not send the "stopped" context late: that would arrive here
  // first, as valid JSON, and fail the check below.
  const std::optional<QByteArray> garbage = consumer.nextMessage(5000);
  QVERIFY(garbage.has_value());
  // Discarded means the text did not parse. It is read as raw bytes because this message is not
  // meant to be JSON.
  QVERIFY(Json::parse(garbage->constData(), garbage->constData() + garbage->size(), nullptr, false).is_discarded());
  control(QStringLiteral("/control/context"), context("clean"));
  QCOMPARE(orderIdOf(nextJson(consumer)), QStringLiteral("clean"));

  // Out of order: the held message arrives after the newer one.
  QCOMPARE(control(QStringLiteral("/control/fault"), Json{{"target", "publish"}, {"action", "out-of-order"}, {"count", 1}}).status, 200);
  control(QStringLiteral("/control/context"), context("first"));
  // Keeps the two creation times apart, so that the strict comparison at the end cannot meet two
  // equal timestamps.
  QTest::qWait(50);
  control(QStringLiteral("/control/context"), context("second"));
  const std::optional<Json> arrivedFirst = nextJson(consumer);
  const std::optional<Json> arrivedSecond = nextJson(consumer);
  QCOMPARE(orderIdOf(arrivedFirst), QStringLiteral("second"));
  QCOMPARE(orderIdOf(arrivedSecond), QStringLiteral("first"));
  // The held message keeps the time at which it was created, so the later arrival has the earlier
  // timestamp. That is what lets a display recognise it as outdated. Comparing as text works
  // because both have the same ISO format.
  QVERIFY(str((*arrivedSecond)["data"], "created_at") < str((*arrivedFirst)["data"], "created_at"));
}

void TestPosSim::closeConnectionsDropsTheDisplaysConnection() {
  QVERIFY(connectReply_.is_object());
  AmqpConnection consumer;
  openConsumer(consumer);
  const Reply closed = call("POST", control_ + QStringLiteral("/control/close-connections"));
  QCOMPARE(closed.status, 200);
  // Nothing received can mean a timeout as well as a dropped connection; the isOpen() check that
  // follows tells them apart.
  QVERIFY(!consumer.nextMessage(10000).has_value());
  QVERIFY2(!consumer.isOpen(), qPrintable(consumer.errorString()));
  // The display can come straight back.
  AmqpConnection again;
  openConsumer(again);
}

void TestPosSim::stateFilesDescribeTheSimulator() {
  // The settings a display needs to start. str() gives an empty string for a missing or non-string
  // value, so one check covers both.
  for (const char* key : {"auth_base_url", "auth_realm", "auth_client_id", "auth_user_name", "auth_password",
                          "terminals_base_url", "payloads_base_url", "error_reporting_dsn", "default_settings_pin",
                          "log_push_url", "log_push_user", "log_push_password", "log_tenant", "config_backend_url",
                          "config_id", "config_backend_key", "dev_server_url", "ca_certificates_file"})
    QVERIFY2(!str(displayConfig_, key).isEmpty(), key);
  QVERIFY(str(displayConfig_, "auth_base_url").startsWith(QLatin1String("https://127.0.0.1:")));
  const QFile::Permissions permissions = QFile::permissions(state_.filePath(QStringLiteral("display-config.json")));
  // The file holds passwords, so neither the group nor other users may read it.
  QVERIFY(!(permissions & (QFile::ReadGroup | QFile::ReadOther)));
  const Json launch = readJsonFile(state_.filePath(QStringLiteral("launch-payload.json")));
  QVERIFY(launch["connection"].is_object());
  QVERIFY(launch["terminal_info"]["terminal_group"].is_object());
}

void TestPosSim::terminatingStopsBrokerAndEpmd() {
  // The running broker's pid: an earlier test restarted it, so sim.json's is of the first start.
  const Json state = call("GET", control_ + QStringLiteral("/control/state")).json();
  const qint64 brokerPid = state["broker"]["pid"].get<qint64>();
  QVERIFY(state["broker"]["up"].get<bool>());
  // The port in its environment identifies the simulator's own epmd, so another Erlang
  // installation on the same machine is not counted.
  const QByteArray epmd = "ERL_EPMD_PORT=" + QByteArray::number(simInfo_["epmd_port"].get<int>());
  // Both processes are seen running first; otherwise finding them gone at the end would prove
  // nothing.
  QVERIFY(LocalProcesses::isAlive(brokerPid));
  QCOMPARE(LocalProcesses::findByEnvironment(QStringLiteral("epmd"), epmd).size(), 1);
  sim_.terminate();
  QVERIFY(sim_.waitForFinished(60000));
  simOutput_ += sim_.readAll();
  // terminate() sends a signal. A normal exit with code 0 means the simulator handled it and shut
  // down in order, instead of being ended by it.
  QCOMPARE(sim_.exitStatus(), QProcess::NormalExit);
  QCOMPARE(sim_.exitCode(), 0);
  QVERIFY2(simOutput_.contains("pos-sim stopped"), simOutput_.constData());
  // Exactly one orderly stop is expected, the one of this shutdown; the broker killed in an
  // earlier test must not be logged as stopped.
  QCOMPARE(simOutput_.count("broker stopped"), 1);
  QVERIFY(!LocalProcesses::isAlive(brokerPid));
  // epmd is a daemon that by default outlives the Erlang node that started it, so the simulator
  // has to end it explicitly.
  QVERIFY(LocalProcesses::findByEnvironment(QStringLiteral("epmd"), epmd).isEmpty());
  // Nothing in the simulator's output reveals a credential it handed out.
  for (const char* secret : {"auth_password", "log_push_password", "config_backend_key"})
    QVERIFY2(!simOutput_.contains(str(displayConfig_, secret).toUtf8()), secret);
}

// Creates a QCoreApplication, which the event loops and the network access need, without requiring
// a display server. The moc file is included below because the Q_OBJECT class is defined in this
// source file and not in a header.
QTEST_GUILESS_MAIN(TestPosSim)
#include "test_pos_sim.moc"

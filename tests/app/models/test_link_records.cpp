/*
 * Decodes the link records from JSON text, encodes them again and checks the values, error texts
 * and log forms. The usual path is text to Json, through JsonReader into a record's fromJson, then
 * back through toJson for a second decode that must compare equal. Errors are matched by their
 * dotted key path, which starts at the root of the decoded record. Tests that need a damaged
 * document alter their own freshly parsed copy of a shared fixture, so they do not depend on the
 * order in which they run.
 */
#include "app/models/link/ApiUnknownError.h"
#include "app/models/link/AuthData.h"
#include "app/models/link/ConnectData.h"
#include "app/models/link/ConnectResponse.h"
#include "app/models/link/FailedSubscribeError.h"
#include "app/models/link/RabbitMessage.h"
#include "app/models/link/TaskData.h"
#include "app/models/link/TaskResponse.h"

#include <QtTest>

namespace {

Json parse(const QString& text) { return Json::parse(text.toStdString()); }

// Decodes T from JSON text; returns the error text, or "" on success.
template <class T>
QString decodeError(const QString& text) {
  // Parsed outside the try, so a typing mistake in a fixture surfaces as the JSON library's own
  // exception instead of passing for a decoder's refusal.
  const Json json = parse(text);
  try {
    T::fromJson(JsonReader(json));
    return {};
  } catch (const JsonDecodeError& e) {
    return QString::fromStdString(e.what());
  }
}

// The fractional number shows how integers are read, and the port is deliberately a string. The
// password and PIN are distinctive values, so the log test can search for them.
const char* kConnectResponse = R"({
  "id": "c-1", "number": 7.9,
  "rabbit_mq_config": {"user": "u", "password": "broker-secret", "vhost": "/", "host": "mq.local", "port": "5672"},
  "config": {"data": {"session_timeout_minutes": 30, "settings_pin": "4321"}},
  "attributes": [{"key": "k", "value": "v"}], "tasks": []
})";

// The key order matters here: the round-trip test compares the encoded text with this document
// character by character, apart from whitespace.
const char* kAuth = R"({"access_token": "AT-secret", "expires_in": 300, "refresh_expires_in": 1800,
  "refresh_token": "RT-secret", "token_type": "Bearer", "not-before-policy": 0, "session_state": "s1",
  "scope": "profile email"})";

// The argument is a run of raw JSON members without the outer braces. Passing "payload": {} yields
// {"method": "create_task", "data": {"payload": {}}}.
QString createTask(const QString& fields) {
  return QString(R"({"method": "create_task", "data": {%1}})").arg(fields);
}

}  // namespace

class TestLinkRecords : public QObject {
  Q_OBJECT

 private slots:
  void connectResponseDecodesAndRoundTrips() {
    const Json json = parse(kConnectResponse);
    const auto response = ConnectResponse::fromJson(JsonReader(json));
    // A fraction is cut off, not rounded: 7.9 in the fixture becomes 7.
    QCOMPARE(response.number, int64_t(7));
    QCOMPARE(response.rabbitMqConfig.password, std::string("broker-secret"));
    QCOMPARE(response.config.data->sessionTimeoutMinutes, std::optional<int64_t>(30));
    // Attributes stay a plain Json value, so they are compared with a parsed array and not with a
    // typed list.
    QCOMPARE(response.attributes, Json::parse(R"([{"key": "k", "value": "v"}])"));
    const Json encoded = response.toJson();
    QCOMPARE(ConnectResponse::fromJson(JsonReader(encoded)), response);
  }

  void connectResponseLogFormHidesCredentials() {
    const Json json = parse(kConnectResponse);
    const std::string log = ConnectResponse::fromJson(JsonReader(json)).toLogString();
    QVERIFY(log.find("broker-secret") == std::string::npos);
    QVERIFY(log.find("4321") == std::string::npos);
    // Even the key name must be gone, so the log form leaves the entry out rather than masking its
    // value. The host stays, which shows that the rest of the broker settings is still logged.
    QVERIFY(log.find("password") == std::string::npos);
    QVERIFY(log.find("mq.local") != std::string::npos);
  }

  void connectResponseRequiresEveryKey_data() {
    QTest::addColumn<QString>("drop");
    QTest::addColumn<QString>("error");
    QTest::newRow("id") << "id" << "id: is missing";
    QTest::newRow("number") << "number" << "number: is missing";
    QTest::newRow("rabbit") << "rabbit_mq_config" << "rabbit_mq_config: is missing";
    QTest::newRow("config") << "config" << "config: is missing";
    QTest::newRow("attributes") << "attributes" << "attributes: is missing";
    QTest::newRow("tasks") << "tasks" << "tasks: is missing";
  }
  void connectResponseRequiresEveryKey() {
    QFETCH(QString, drop);
    Json json = parse(kConnectResponse);
    // One key is removed from an otherwise complete document, so the error can only be about that
    // key.
    json.erase(drop.toStdString());
    QTEST(decodeError<ConnectResponse>(QString::fromStdString(json.dump())), "error");
  }

  void wrongTypesNameTheKey_data() {
    // The path column is a JSON pointer with slashes, while the error column uses the decoder's
    // dotted form. The value column holds JSON text: 5672 is a number there, and "30" needs its
    // own quotes to be a string.
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("error");
    QTest::newRow("port as number") << "/rabbit_mq_config/port" << "5672"
                                    << "rabbit_mq_config.port: 5672 is not a string";
    QTest::newRow("timeout as text") << "/config/data/session_timeout_minutes" << "\"30\""
                                     << "config.data.session_timeout_minutes: \"30\" is not a number";
    // Scalars are quoted in the message as written, but arrays and objects are named only by their
    // kind.
    QTest::newRow("data as array") << "/config/data" << "[]" << "config.data: an array is not an object";
    QTest::newRow("tasks as object") << "/tasks" << "{}" << "tasks: an object is not an array";
  }
  void wrongTypesNameTheKey() {
    QFETCH(QString, path);
    QFETCH(QString, value);
    Json json = parse(kConnectResponse);
    // The pointer leads to an existing entry, so the assignment replaces it and leaves its
    // neighbours as they were.
    json[Json::json_pointer(path.toStdString())] = parse(value);
    QTEST(decodeError<ConnectResponse>(QString::fromStdString(json.dump())), "error");
  }

  void copyWithReplacesOnlyTheConfig() {
    const Json json = parse(kConnectResponse);
    const auto response = ConnectResponse::fromJson(JsonReader(json));
    // The new data replaces the old as a whole. The fixture's timeout of 30 is not merged in, so
    // the updated config has a PIN but no timeout.
    const auto updated = response.copyWith(response.config.copyWith(TerminalConfigData{std::nullopt, "9999"}));
    QCOMPARE(updated.config.data->settingsPin, std::optional<std::string>("9999"));
    QVERIFY(!updated.config.data->sessionTimeoutMinutes);
    QCOMPARE(updated.rabbitMqConfig, response.rabbitMqConfig);
    QCOMPARE(updated.id, response.id);
    // Passing nullopt clears the data; it does not mean "keep the current value".
    QVERIFY(!response.config.copyWith(std::nullopt).data);
  }

  void terminalConfigDataOmitsAbsentKeys() {
    // An absent optional is left out of the object instead of being written as null, so an empty
    // record encodes as {}.
    QCOMPARE(TerminalConfigData{}.toJson().dump(), std::string("{}"));
    QCOMPARE(TerminalConfig{}.toJson().dump(), std::string("{}"));
    const TerminalConfigData data{240, "1234"};
    QCOMPARE(data.toJson().dump(), std::string(R"({"session_timeout_minutes":240,"settings_pin":"1234"})"));
    // The log form drops the PIN and its key but keeps the timeout.
    QCOMPARE(data.toLogString(), std::string(R"({"session_timeout_minutes":240})"));
  }

  void authDataRoundTripsAndHidesTokens() {
    const Json json = parse(kAuth);
    const auto auth = AuthData::fromJson(JsonReader(json));
    // Zero is a real value for this field and must not be taken for a missing one. Removing the
    // key, as done at the end of this test, is an error.
    QCOMPARE(auth.notBeforePolicy, int64_t(0));
    QCOMPARE(auth.toJson().dump(), json.dump());
    // Tokens are masked with *** and keep their keys, unlike the PIN and the broker password,
    // which vanish from their log forms.
    QCOMPARE(auth.toLogString(),
             std::string("{access_token: ***, expires_in: 300, refresh_expires_in: 1800, refresh_token: ***, "
                         "token_type: Bearer, not-before-policy: 0, session_state: s1, scope: profile email}"));
    Json missing = json;
    missing.erase("not-before-policy");
    QCOMPARE(decodeError<AuthData>(QString::fromStdString(missing.dump())), QString("not-before-policy: is missing"));
  }

  void requestBodiesKeepKeyOrder() {
    // The device name is empty on purpose: a plain string is written as "" and not omitted as an
    // absent optional would be. The expected text also fixes the order, with payload last although
    // it sorts before relative_expiration.
    const TaskData task{"vistel_subscribe", 60, {"T-1", "", "vistel-app"}};
    QCOMPARE(task.toJson().dump(), std::string(R"({"method":"vistel_subscribe","relative_expiration":60,)"
                                               R"("payload":{"terminal_id":"T-1","device_name":"","component_key":"vistel-app"}})"));
    // Pairs become key/value objects in the order given, so Device.os stays ahead of Device.name.
    const ConnectData connect{{{"Device.os", "windows"}, {"Device.name", "kiosk"}}};
    QCOMPARE(connect.toJson().dump(),
             std::string(R"({"attributes":[{"key":"Device.os","value":"windows"},{"key":"Device.name","value":"kiosk"}]})"));
  }

  void taskResponseErrorMessage_data() {
    QTest::addColumn<QString>("result");
    QTest::addColumn<QString>("message");  // "<none>" for no message
    // The rows follow the choice of text: null gives no message, a string gives its content
    // without quotes, and an object gives its message entry if that is not null. Without such an
    // entry the whole object is dumped as compact JSON, as an array is. A message entry that is
    // not a string is dumped too, so 5 becomes "5".
    QTest::newRow("null") << "null" << "<none>";
    QTest::newRow("string") << "\"queue busy\"" << "queue busy";
    QTest::newRow("object with message") << R"({"message": "no plugin"})" << "no plugin";
    QTest::newRow("object with null message") << R"({"message": null})" << "<none>";
    QTest::newRow("object with number message") << R"({"message": 5})" << "5";
    QTest::newRow("other object") << R"({"code": 5})" << R"({"code":5})";
    QTest::newRow("array") << "[1,2]" << "[1,2]";
  }
  void taskResponseErrorMessage() {
    QFETCH(QString, result);
    const Json json = parse(QString(R"({"id": "t", "terminal_id": "T", "component_key": "c", "relative_expiration": 60,
      "method": "vistel_subscribe", "status": 2, "result": %1, "updated_at": "u", "created_at": "c"})").arg(result));
    const auto response = TaskResponse::fromJson(JsonReader(json));
    // Status 2 does not count as completed; the context test below uses status 3, which does.
    QVERIFY(!response.isCompleted());
    const auto message = response.errorMessage();
    // A missing message is mapped to a marker, so it cannot be confused with an empty message.
    QTEST(message ? QString::fromStdString(*message) : QString("<none>"), "message");
    QCOMPARE(TaskResponse::fromJson(JsonReader(response.toJson())), response);
  }

  void taskResponseCarriesTheContext() {
    // The explicit null payload is read as absent, which is why the encoded form below has no
    // payload key. The relative expiration of 60.5 becomes 60.
    const Json json = parse(R"({"id": "t", "terminal_id": "T", "component_key": "c", "relative_expiration": 60.5,
      "method": "vistel_subscribe", "payload": null, "status": 3, "result": {"terminalId": "P-1"},
      "updated_at": "u", "created_at": "c"})");
    const auto response = TaskResponse::fromJson(JsonReader(json));
    QVERIFY(response.isCompleted());
    QCOMPARE(response.relativeExpiration, int64_t(60));
    QCOMPARE(response.resultContext()->terminalId, std::optional<std::string>("P-1"));
    const Json encoded = response.toJson();
    QVERIFY(!encoded.contains("payload"));
    QVERIFY(encoded.contains("result"));

    Json bad = json;
    bad["result"] = Json::parse(R"({"roundingRule": "down"})");
    try {
      // Both calls are inside the try, so the test holds whichever of them reports the bad
      // context. The expected path begins with result, placing the error within the response and
      // not just within the context.
      TaskResponse::fromJson(JsonReader(bad)).resultContext();
      QFAIL("a bad context must not decode");
    } catch (const JsonDecodeError& e) {
      QCOMPARE(QString(e.what()), QString(R"(result.roundingRule: "down" is not one of "None", "Down", "Up")"));
    }
  }

  void messagesDecode_data() {
    QTest::addColumn<QString>("body");
    QTest::addColumn<QString>("error");  // "" when it decodes
    QTest::newRow("create_task without payload") << createTask(R"("terminal_id": "T")") << "data.payload: is missing";
    QTest::newRow("create_task without created_at") << createTask(R"("payload": {})") << "";
    QTest::newRow("created_at not a date") << createTask(R"("payload": {}, "created_at": "yesterday")")
                                           << R"(data.created_at: "yesterday" is not an ISO 8601 date-time)";
    // The text has the right shape, but February 2024 ends on the 29th. The calendar date is
    // checked too, not only the pattern.
    QTest::newRow("created_at impossible") << createTask(R"("payload": {}, "created_at": "2024-02-30T10:00:00Z")")
                                           << R"(data.created_at: "2024-02-30T10:00:00Z" is not an ISO 8601 date-time)";
    QTest::newRow("data not an object") << R"({"method": "create_task", "data": "x"})" << R"(data: "x" is not an object)";
    // An unknown method is accepted, yet its data must still be an object.
    QTest::newRow("data of unknown method not an object") << R"({"method": "ping", "data": []})"
                                                          << "data: an array is not an object";
    QTest::newRow("no method") << R"({"data": {}})" << "method: is missing";
    QTest::newRow("update_config without key") << R"({"method": "update_config", "data": {"terminal_id": "T", "data": {}}})"
                                               << "data.key: is missing";
    // An error at the root has no key path in front of it.
    QTest::newRow("not an object") << "[]" << "an array is not an object";
    QTest::newRow("not JSON") << "{\"method\"" << "not valid JSON";
    QTest::newRow("bad context inside") << createTask(R"("payload": {"order": {"discountAmount": "abc"}})")
                                        << R"(data.payload.order.discountAmount: "abc" is not a number)";
  }
  void messagesDecode() {
    QFETCH(QString, body);
    QFETCH(QString, error);
    try {
      RabbitMessage::fromBody(body.toStdString());
      // Reaching this line means the body decoded, which is right only for rows with an empty
      // error.
      QCOMPARE(QString(), error);
    } catch (const JsonDecodeError& e) {
      // Needed before the prefix check: every string starts with the empty string, so an
      // unexpected error would otherwise pass in a row that should decode.
      QVERIFY(!error.isEmpty());
      // Only the beginning is compared, which leaves room for parser details after texts such as
      // "not valid JSON".
      QVERIFY2(QString(e.what()).startsWith(error), e.what());
    }
  }

  void unknownMethodKeepsRawData() {
    const auto message = RabbitMessage::fromBody(R"({"method": "ping", "data": {"terminal_id": "T", "x": [1]}})");
    QVERIFY(!message.isConfigUpdate());
    QVERIFY(!message.isVistelUpdateContext());
    // The data does contain a terminal_id, but fields of an unknown method are not interpreted, so
    // there is no addressee. The object is kept whole as the Json alternative of the variant.
    QCOMPARE(message.addresseeTerminalId(), std::string());
    QCOMPARE(message.addresseeComponent(), std::string());
    QCOMPARE(std::get<Json>(message.data), Json::parse(R"({"terminal_id": "T", "x": [1]})"));
  }

  void updateConfigMessage() {
    const auto message = RabbitMessage::fromBody(
        R"({"method": "update_config", "data": {"terminal_id": "T", "key": "vistel-app", "data": {"settings_pin": "7777"}}})");
    QVERIFY(message.isConfigUpdate());
    QCOMPARE(message.addresseeTerminalId(), std::string("T"));
    // For a config update the key entry serves as the component address; a created task takes it
    // from component_key.
    QCOMPARE(message.addresseeComponent(), std::string("vistel-app"));
    QCOMPARE(message.updateConfig()->data.settingsPin, std::optional<std::string>("7777"));
    QVERIFY(message.toLogString().find("7777") == std::string::npos);

    const auto empty = RabbitMessage::fromBody(
        R"({"method": "update_config", "data": {"terminal_id": "T", "key": "k", "data": {}}})");
    // An empty object is a valid update and equals a default record with both settings absent.
    QCOMPARE(empty.updateConfig()->data, TerminalConfigData{});
  }

  void createTaskAddressAndInstant() {
    const auto message = RabbitMessage::fromBody(createTask(
        R"("terminal_id": "T", "component_key": "vistel-app", "method": "vistel_update_context",
           "relative_expiration": 12.9, "payload": {}, "created_at": "2024-05-01T12:00:00+03:00")").toStdString());
    // The outer method is create_task; this check depends on the method inside the data.
    QVERIFY(message.isVistelUpdateContext());
    const auto* task = message.createTask();
    QCOMPARE(task->relativeExpiration, int64_t(12));
    QCOMPARE(iso8601::formatUtc(*task->createdAt), std::string("2024-05-01T09:00:00.000Z"));
    const Json encoded = task->toJson();
    // The original offset is not preserved. 12:00 at +03:00 is written as 09:00 UTC, and the
    // records still compare equal because they hold the same instant.
    QCOMPARE(encoded["created_at"].get<std::string>(), std::string("2024-05-01T09:00:00.000Z"));
    QCOMPARE(CreateTaskData::fromJson(JsonReader(encoded)), *task);
  }

  void instantsCompareAcrossZones_data() {
    QTest::addColumn<QString>("a");
    QTest::addColumn<QString>("b");
    QTest::newRow("offset vs Z") << "2024-05-01T12:00:00+03:00" << "2024-05-01T09:00:00Z";
    QTest::newRow("compact offset") << "2024-05-01T12:00:00+0300" << "2024-05-01T09:00:00.000Z";
    // Adding 2:30 to 22:30 gives 25:00, which is 01:00 on the following day and here also in the
    // next month.
    QTest::newRow("negative offset crosses the day") << "2024-04-30T22:30:00-02:30" << "2024-05-01T01:00:00Z";
    // The seventh fraction digit is dropped. Rounding would give .123457 and the two sides would
    // differ.
    QTest::newRow("seven fraction digits") << "2024-05-01T09:00:00.1234567Z" << "2024-05-01T09:00:00.123456Z";
    QTest::newRow("space separator") << "2024-05-01 09:00:00Z" << "2024-05-01T09:00:00Z";
  }
  void instantsCompareAcrossZones() {
    QFETCH(QString, a);
    QFETCH(QString, b);
    const auto first = iso8601::parse(a.toStdString());
    const auto second = iso8601::parse(b.toStdString());
    QVERIFY(first && second);
    QCOMPARE(first->time_since_epoch().count(), second->time_since_epoch().count());
  }

  void instantWithoutZoneIsLocalTime() {
    qputenv("TZ", "Europe/Moscow");
    // The C library has to reread TZ before the parse, or local time would still follow the
    // previous zone. Moscow is three hours ahead of UTC, so 12:00 becomes 09:00Z.
    tzset();
    const auto local = iso8601::parse("2024-05-01T12:00:00");
    QVERIFY(local);
    QCOMPARE(iso8601::formatUtc(*local), std::string("2024-05-01T09:00:00.000Z"));
    QVERIFY(*local < *iso8601::parse("2024-05-01T09:00:01Z"));
    qunsetenv("TZ");
    tzset();
  }

  void errorTexts() {
    QCOMPARE(ApiUnknownError("Failed terminals connect").toString(), std::string(R"(Unknown error: "Failed terminals connect")"));
    // The message is escaped as in a JSON string: inner quotes gain a backslash and the line break
    // becomes the two characters \n.
    const std::string escaped = "Unknown error: \"say \\\"hi\\\"\\n\"";
    QCOMPARE(ApiUnknownError("say \"hi\"\n").toString(), escaped);
    // Without a message the text is the bare name, with no colon or empty quotes after it.
    QCOMPARE(FailedSubscribeError().toString(), std::string("FailedSubscribeError"));
    QCOMPARE(FailedSubscribeError("no plugin").toString(), std::string(R"(FailedSubscribeError: "no plugin")"));
    QCOMPARE(std::string(FailedSubscribeError("x").what()), std::string(R"(FailedSubscribeError: "x")"));
  }
};

QTEST_GUILESS_MAIN(TestLinkRecords)
#include "test_link_records.moc"

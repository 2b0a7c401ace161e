/*
 * Feeds oversized, deeply nested, malformed and stored regression input to the message and context
 * decoders and expects a refusal to arrive as JsonDecodeError. Two helpers turn a decode into a
 * string that is empty on success, so tests can match the error text; another exception type would
 * pass through them into the test. Functions ending in _data supply the rows for the slot of the
 * same name. The last test turns to ISO 8601 instants, which must be writable again once accepted.
 */
#include "tests/common/TestSupport.h"

#include "support/libs/time/Iso8601.h"
#include "app/models/context/AppContext.h"
#include "app/models/link/RabbitMessage.h"

#include <QDir>
#include <QFile>
#include <QtTest>

namespace {

// Empty when the body decodes, else the error text.
QString messageError(const std::string& body) {
  try {
    RabbitMessage::fromBody(body);
    return {};
  } catch (const JsonDecodeError& e) {
    return QString::fromStdString(e.what());
  }
}

QString contextError(const std::string& text) {
  try {
    AppContext::fromText(text);
    return {};
  } catch (const JsonDecodeError& e) {
    return QString::fromStdString(e.what());
  }
}

// The opening pieces come first, so nested(2, "[", "]") gives [[]]. With an object opener the
// innermost level has no value, which makes the text invalid JSON at its centre.
std::string nested(int depth, const std::string& open, const std::string& close) {
  std::string text;
  for (int i = 0; i < depth; ++i) text += open;
  for (int i = 0; i < depth; ++i) text += close;
  return text;
}

}  // namespace

class TestDecoderRobustness : public QObject {
  Q_OBJECT

 private slots:
  void rejectsHugeInput() {
    // Trailing spaces are legal JSON and the document before them is small and valid, so size is
    // the only ground for refusal.
    const std::string padding(10 * 1024 * 1024, ' ');
    const std::string context = "{\"greetingText\": \"x\"}" + padding;
    QVERIFY(contextError(context).contains("exceeds the limit"));
    QVERIFY(messageError("{\"method\": \"ping\", \"data\": {}}" + padding).contains("exceeds the limit"));
  }

  void rejectsDeepNesting_data() {
    QTest::addColumn<QString>("where");
    QTest::newRow("arrays in raw data") << "raw";
    QTest::newRow("objects in raw data") << "objects";
    QTest::newRow("arrays in a context") << "context";
  }
  void rejectsDeepNesting() {
    QFETCH(QString, where);
    std::string body;
    if (where == "raw") body = R"({"method": "ping", "data": {"x": )" + nested(10000, "[", "]") + "}}";
    // The innermost object lacks its value, so the depth limit must stop the parser on the way
    // down, before it reaches the syntax error.
    if (where == "objects") body = R"({"method": "ping", "data": )" + nested(10000, "{\"a\":", "}") + "}";
    if (where == "context")
      body = R"({"method": "create_task", "data": {"payload": {"greetingPromoImages": )" + nested(10000, "[", "]") + "}}}";
    QVERIFY(messageError(body).contains("nesting deeper than"));
    // A top-level array is not a context object either; the depth message has to come first.
    if (where == "raw") QVERIFY(contextError(nested(10000, "[", "]")).contains("nesting deeper than"));
  }

  void garbageFailsCleanly_data() {
    QTest::addColumn<QByteArray>("input");
    QTest::newRow("empty") << QByteArray();
    // The explicit length keeps the leading zero byte. Without it the array would end there and
    // repeat the empty row.
    QTest::newRow("binary") << QByteArray("\x00\xff\xfe{\x01", 5);
    QTest::newRow("truncated") << QByteArray(R"({"method": "create_task", "data": {"payload": {"order": {)");
    QTest::newRow("trailing garbage") << QByteArray(R"({"method": "x", "data": {}} x)");
    QTest::newRow("huge exponent amount")
        << QByteArray(R"({"method": "create_task", "data": {"payload": {"order": {"discountAmount": "1e999999999"}}}})");
    QTest::newRow("long digit string amount")
        << (QByteArray(R"({"method": "create_task", "data": {"payload": {"order": {"discountAmount": ")") +
            QByteArray(200000, '7') + QByteArray(R"("}}}})"));
  }
  void garbageFailsCleanly() {
    QFETCH(QByteArray, input);
    QVERIFY(!messageError(input.toStdString()).isEmpty());
  }

  // Inputs that once broke a decoder (crash, or an encoding that did not read back); each
  // must decode or fail with a decode error, and what decodes must read back the same.
  void fuzzRegressions_data() {
    QTest::addColumn<QString>("file");
    const QDir dir(sourcePath("tests/app/models/data/fuzz_regressions"));
    for (const QString& name : dir.entryList(QDir::Files, QDir::Name)) QTest::newRow(qPrintable(name)) << dir.filePath(name);
  }
  void fuzzRegressions() {
    QFETCH(QString, file);
    QFile input(file);
    QVERIFY(input.open(QIODevice::ReadOnly));
    const std::string bytes = input.readAll().toStdString();
    // Separate try blocks let a body that the message decoder refuses still reach the context
    // decoder.
    try {
      const RabbitMessage message = RabbitMessage::fromBody(bytes);
      QVERIFY(RabbitMessage::fromBody(message.toJson().dump()) == message);
    } catch (const JsonDecodeError&) {
    }
    try {
      const AppContext context = AppContext::fromText(bytes);
      QVERIFY(AppContext::fromText(context.toJson().dump()) == context);
    } catch (const JsonDecodeError&) {
    }
  }

  void instantsStayWritable_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<bool>("accepted");
    // Subtracting the +01:00 offset gives 23:00 on the last day before year 0, which four year
    // digits cannot express. The next row crosses the other end: 23:30 plus one hour is 00:30 in
    // year 10000.
    QTest::newRow("year 0 pushed before 0000 by the offset") << "0000-01-01T00:00:00+01:00" << false;
    QTest::newRow("year 9999 pushed past it by the offset") << "9999-12-31T23:30:00-01:00" << false;
    QTest::newRow("first writable") << "0000-01-01T00:00:00Z" << true;
    QTest::newRow("hour 24") << "2024-05-01T24:00:00Z" << false;
    QTest::newRow("offset hours 24") << "2024-05-01T10:00:00+24:00" << false;
    QTest::newRow("no digits after point") << "2024-05-01T10:00:00.Z" << false;
  }
  void instantsStayWritable() {
    QFETCH(QString, text);
    const auto instant = iso8601::parse(text.toStdString());
    QTEST(instant.has_value(), "accepted");
    if (instant) QCOMPARE(iso8601::parse(iso8601::formatUtc(*instant)), instant);
  }
};

QTEST_GUILESS_MAIN(TestDecoderRobustness)
#include "test_decoder_robustness.moc"

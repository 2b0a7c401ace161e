/*
 * Checks how text from outside is read at its limits: exact amounts, broken characters, key
 * counts, text lengths and times without a zone. Most tests build JSON by joining strings, so a
 * fragment reaches the decoder exactly as written, and then inspect either the decoded context or
 * the error text. A JsonDecodeNotes::Scope opened before the decode collects the counts of mended
 * and cut texts. The time test changes the process-wide TZ variable and puts it back before
 * checking its result.
 */
#include "tests/common/TestSupport.h"

#include "app/models/context/AppContext.h"
#include "app/models/link/RabbitMessage.h"
#include "app/models/link/RabbitMessageHeader.h"
#include "support/libs/json/JsonDecodeNotes.h"
#include "support/libs/time/Iso8601.h"

#include <QtTest>

#include <cstdlib>
#include <ctime>

namespace {

// The cost is inserted as raw JSON, so 1e400 arrives as a number and "1e400" with its quotes as a
// string.
std::string withCost(const std::string& cost) {
  return R"({"order": {"orderItems": [{"primary": {"name": "Борщ", "cost": )" + cost + "}}]}}";
}

// The error text, or "" when it decodes.
QString errorOf(const std::function<void()>& decode) {
  try {
    decode();
    return {};
  } catch (const JsonDecodeError& e) {
    return QString::fromStdString(e.what());
  }
}

std::string repeated(const std::string& piece, int times) {
  std::string text;
  for (int i = 0; i < times; ++i) text += piece;
  return text;
}

// The text must be valid, since the result is dereferenced unchecked, and must carry a zone, or it
// would be read as local time.
Instant utc(const char* text) {
  return *iso8601::parse(text);
}

}  // namespace

// Text from outside: numbers read exactly or refused alike in either form, broken
// characters mended, objects bounded, drawn texts cut.
class TestOutsideJson : public QObject {
  Q_OBJECT

 private slots:
  void amountsAreExactOrOutOfRange_data() {
    QTest::addColumn<QString>("cost");
    QTest::addColumn<QString>("decoded");  // the decimal, or the error's text
    const QString outOfRange = "order.orderItems[0].primary.cost: %1 is out of range for an amount";
    // These integers lie at and beyond the 64-bit limits. A double keeps only about 17 significant
    // digits, so reading them through one would change the last digits.
    QTest::newRow("int64 max") << "9223372036854775807" << "9223372036854775807";
    QTest::newRow("uint64 max") << "18446744073709551615" << "18446744073709551615";
    QTest::newRow("2^64 + 1") << "18446744073709551617" << "18446744073709551617";
    QTest::newRow("21 digits") << "100000000000000000001" << "100000000000000000001";
    QTest::newRow("below int64 min") << "-9223372036854775809" << "-9223372036854775809";
    QTest::newRow("fraction") << "12.30" << "12.3";
    // 38 digits is the longest amount accepted here, and one digit more is refused.
    QTest::newRow("38 digits") << QString(38, '9') << QString(38, '9');
    QTest::newRow("39 digits") << QString(39, '9') << outOfRange.arg(QString(39, '9'));
    QTest::newRow("number 1e400") << "1e400" << outOfRange.arg("1e400");
    QTest::newRow("string 1e400") << "\"1e400\"" << outOfRange.arg("\"1e400\"");
    // A value too small to hold is refused as well, not rounded to zero.
    QTest::newRow("number 1e-400") << "1e-400" << outOfRange.arg("1e-400");
    QTest::newRow("string 1e-400") << "\"1e-400\"" << outOfRange.arg("\"1e-400\"");
    QTest::newRow("not a number") << "\"abc\"" << "order.orderItems[0].primary.cost: \"abc\" is not a number";
  }
  void amountsAreExactOrOutOfRange() {
    QFETCH(QString, cost);
    QFETCH(QString, decoded);
    QString value;
    const QString error = errorOf([&] {
      value = QString::fromStdString(AppContext::fromText(withCost(cost.toStdString())).order->orderItems[0].primary.cost.toString());
    });
    // The value stays empty when decoding throws, so one column can hold either the decimal or the
    // error.
    QCOMPARE(error.isEmpty() ? value : error, decoded);
  }

  void integersBeyondRangeAreRefused() {
    const std::string text = R"({"order": {"loyalty": {"clientPointsTotal": 100000000000000000001}}})";
    // The same literal is accepted as an amount above, but this field is an integer, which must
    // refuse it rather than wrap around.
    QCOMPARE(errorOf([&] { AppContext::fromText(text); }),
             QStringLiteral("order.loyalty.clientPointsTotal: 100000000000000000001 is out of range"));
    // A literal beyond 64 bits is a number, not a string.
    QVERIFY(errorOf([] { AppContext::fromText(R"({"greetingText": 100000000000000000001})"); }).contains("is not a string"));
  }

  void brokenCharactersAreReplacedAndCounted_data() {
    QTest::addColumn<QByteArray>("name");  // as written inside the JSON string
    QTest::addColumn<QString>("decoded");
    QTest::addColumn<int>("replaced");
    // Raw strings keep the backslashes, so the JSON decoder and not the C++ compiler handles these
    // escapes.
    QTest::newRow("lone high surrogate") << QByteArray(R"(a\ud800b)") << QString("a\uFFFDb") << 1;
    QTest::newRow("lone low surrogate") << QByteArray(R"(\udc00)") << QString("\uFFFD") << 1;
    // Only the unpaired surrogate is replaced; the escape after it is still read as the letter A.
    QTest::newRow("high before a letter escape") << QByteArray(R"(\ud800\u0041)") << QString("\uFFFDA") << 1;
    QTest::newRow("surrogate pair") << QByteArray(R"(\ud83d\ude00)") << QString::fromUtf8("\xF0\x9F\x98\x80") << 0;
    QTest::newRow("invalid byte") << QByteArray("x\xffy") << QString("x\uFFFDy") << 1;
    // The first byte announces a two-byte sequence, but the parenthesis cannot continue it. It
    // survives as a character of its own.
    QTest::newRow("cut sequence") << QByteArray("\xc3(") << QString("\uFFFD(") << 1;
    // These three bytes would encode a surrogate, which UTF-8 forbids. Each byte is replaced
    // separately, hence a count of 3.
    QTest::newRow("encoded surrogate") << QByteArray("\xed\xa0\x80") << QString("\uFFFD\uFFFD\uFFFD") << 3;
    QTest::newRow("valid Cyrillic") << QByteArray("Борщ") << QString("Борщ") << 0;
  }
  void brokenCharactersAreReplacedAndCounted() {
    QFETCH(QByteArray, name);
    const std::string text = "{\"order\": {\"id\": \"48\", \"orderItems\": [{\"primary\": {\"name\": \"" +
                             name.toStdString() + "\"}}, {\"primary\": {\"name\": \"Чай\"}}]}}";
    // Must exist before the decode to collect its notes. The second item and the id are valid, so
    // the count comes from the tested name alone.
    JsonDecodeNotes::Scope scope;
    const AppContext context = AppContext::fromText(text);
    QFETCH(QString, decoded);
    QCOMPARE(QString::fromStdString(context.order->orderItems[0].primary.name), decoded);
    QCOMPARE(context.order->orderItems[1].primary.name, std::string("Чай"));
    QCOMPARE(context.order->id, std::string("48"));
    QTEST(scope.notes().charactersReplaced, "replaced");
  }

  void objectsAreBoundedInKeys() {
    std::string keys;
    // Each key is distinct, because repeated keys would collapse into one. The comma goes before
    // every entry but the first.
    for (int i = 0; i < 200000; ++i) keys += (i ? ",\"k" : "\"k") + std::to_string(i) + "\":0";
    const std::string body = R"({"method": "create_task", "data": {"terminal_id": "t", "payload": {"extra": {)" + keys + "}}}}";
    const QString expected = "data.payload.extra: has more than 1000 keys";
    QCOMPARE(errorOf([&] { RabbitMessage::fromBody(body); }), expected);
    // The head alone refuses it too, without building the context.
    QVERIFY(errorOf([&] { RabbitMessageHeader::fromBody(body); }).contains("has more than 1000 keys"));

    // A repeated key keeps its last value, and a byte order mark is skipped, as before.
    QCOMPARE(AppContext::fromText("\xEF\xBB\xBF{\"greetingText\": \"a\"}").greetingText, std::string("a"));
    QCOMPARE(AppContext::fromText(R"({"greetingText": "a", "greetingText": "b"})").greetingText, std::string("b"));
  }

  void drawnTextsAreCut() {
    const std::string emoji = "\xF0\x9F\x8D\x95";
    const std::string markup = "<b>" + repeated("Пицца ", 200000) + "</b>";
    const std::string text = "{\"order\": {\"orderItems\": [{\"primary\": {\"name\": \"" + repeated(emoji, 10000) +
                             "\"}}], \"loyalty\": {\"promotions\": [{\"name\": \"" + markup + "\", \"imageUrl\": \"https://x/" +
                             repeated("a", 3000) + "\"}]}}}";
    JsonDecodeNotes::Scope scope;
    const AppContext context = AppContext::fromText(text);
    // One emoji takes four bytes in UTF-8 and two units in UTF-16, yet the limit leaves
    // maxTextChars whole emoji. The cut therefore counts characters and does not split one.
    QCOMPARE(context.order->orderItems[0].primary.name, repeated(emoji, int(JsonReader::maxTextChars)));
    QCOMPARE(QString::fromStdString(context.order->loyalty.promotions[0].name).size(), qsizetype(JsonReader::maxTextChars));
    QCOMPARE(context.order->loyalty.promotions[0].imageUrl.size(), size_t(3000 + 10));  // an address is not drawn
    QCOMPARE(scope.notes().textsCut, 2);
  }

  // A created_at without a zone is local time; in the hour that repeats when the clocks go
  // back it is the instant nearer to the display's clock.
  void zonelessTimesInTheRepeatedHour_data() {
    QTest::addColumn<QString>("text");
    QTest::addColumn<QString>("now");
    QTest::addColumn<QString>("instant");
    QTest::newRow("summer") << "2026-07-01T12:00:00" << "2026-07-01T10:00:00Z" << "2026-07-01T10:00:00Z";
    // In Berlin 02:50 occurs twice that night, at 00:50Z and at 01:50Z; the clock at 00:50Z
    // selects the first.
    QTest::newRow("02:50 before the change") << "2026-10-25T02:50:00" << "2026-10-25T00:50:00Z" << "2026-10-25T00:50:00Z";
    QTest::newRow("02:01 after the change") << "2026-10-25T02:01:00" << "2026-10-25T01:01:00Z" << "2026-10-25T01:01:00Z";
    // The candidates are 00:59Z and 01:59Z. With the clock at 01:00:30Z they are 90 seconds and
    // 58.5 minutes away, so the earlier one wins although the change has already happened.
    QTest::newRow("02:59 read just after it") << "2026-10-25T02:59:00" << "2026-10-25T01:00:30Z" << "2026-10-25T00:59:00Z";
    QTest::newRow("with a zone, as written") << "2026-10-25T02:30:00+01:00" << "2026-10-25T00:30:00Z" << "2026-10-25T01:30:00Z";
    // This local time does not exist. It is read with the winter offset of one hour, giving
    // 01:30Z.
    QTest::newRow("skipped hour in spring") << "2026-03-29T02:30:00" << "2026-03-29T01:00:00Z" << "2026-03-29T01:30:00Z";
  }
  void zonelessTimesInTheRepeatedHour() {
    QFETCH(QString, text);
    QFETCH(QString, now);
    // Kept apart from the value, so a variable that was unset is removed again later instead of
    // being left empty.
    const bool zoneSet = qEnvironmentVariableIsSet("TZ");
    const QByteArray zone = qgetenv("TZ");
    qputenv("TZ", "Europe/Berlin");
    tzset();
    const auto parsed = iso8601::parse(text.toStdString(), utc(now.toUtf8().constData()));
    // Restored ahead of the checks, because a failed check returns from the function at once and
    // would leave Berlin set for later tests.
    if (zoneSet) qputenv("TZ", zone);
    else qunsetenv("TZ");
    tzset();
    QFETCH(QString, instant);
    QVERIFY(parsed);
    // formatUtc writes milliseconds and the column does not, so the expected text gains .000
    // before its Z.
    QCOMPARE(QString::fromStdString(iso8601::formatUtc(*parsed)), QString(instant).replace("Z", ".000Z"));
  }
};

QTEST_GUILESS_MAIN(TestOutsideJson)
#include "test_outside_json.moc"

/*
 * Checks how JSON text becomes the typed context records and how these are written back. Small
 * helpers decode a text, or turn a decoding failure into its message, and the tests compare
 * records, messages or encoded text. Reading is tolerant about absent and null fields but strict
 * about wrong types, and writing gives a fixed key order. Each test decodes its own input and
 * shares no state with the others, so they can run in any order.
 */
#include "tests/common/TestSupport.h"

#include "support/libs/json/JsonLenient.h"
#include "app/models/context/AppContext.h"

#include <QFile>
#include <QtTest>

namespace {

// Lets a JsonDecodeError through, so it suits input that should be valid. Tests of bad input go
// through decodeError().
AppContext decode(const QString& text) { return AppContext::fromText(text.toStdString()); }

// Returns an empty text when decoding succeeds, so a row that expects a message fails if its input
// is accepted. Only JsonDecodeError is caught; any other exception still ends the test.
QString decodeError(const QString& text) {
  try {
    decode(text);
    return {};
  } catch (const JsonDecodeError& e) {
    return QString::fromStdString(e.what());
  }
}

// A missing fixture stops the whole program. The function has to return a text and also feeds a
// data table, so it can't report the problem as a failed check.
QString fullContextText() {
  QFile file(sourcePath("tests/app/models/data/full_context.json"));
  if (!file.open(QIODevice::ReadOnly)) qFatal("missing fixture full_context.json");
  return QString::fromUtf8(file.readAll());
}

// Gives the names in the order the object iterates them. The key order tests need a Json type that
// keeps insertion order; a sorted one would fail them.
QStringList keys(const Json& object) {
  QStringList names;
  for (const auto& [key, value] : object.items()) names << QString::fromStdString(key);
  return names;
}

// The text goes inside the array brackets, so it may hold several items parted by commas: "{}, {},
// {...}" makes three lines, and an error in the last is reported at index 2.
QString orderWithLine(const QString& line) {
  return QString(R"({"order": {"orderItems": [%1]}})").arg(line);
}

}  // namespace

class TestContextRecords : public QObject {
  Q_OBJECT

 private slots:
  void emptyObjectTakesDefaults() {
    const AppContext context = decode("{}");
    QVERIFY(!context.order);
    QVERIFY(!context.terminalId);
    QVERIFY(context.greetingPromoImages.empty());
    QCOMPARE(context.roundingRule, RoundingRule::down);
    // Absent optional fields are left out of the output, while the rounding rule and the image
    // list are written even with their default values.
    QCOMPARE(context.toJson().dump(), std::string(R"({"roundingRule":"Down","greetingPromoImages":[]})"));
    // An explicit null must read the same as an absent key.
    QCOMPARE(decode(R"({"terminalId": null, "order": null, "roundingRule": null, "greetingPromoImages": null})"), context);
  }

  void decimalFieldsAcceptEveryForm_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << "150" << "150";
    QTest::newRow("string") << "\"150\"" << "150";
    QTest::newRow("float") << "150.0" << "150";
    // 0.1 has no exact binary form, so the decimal must not take over the digits of the nearest
    // double.
    QTest::newRow("one tenth stays exact") << "0.1" << "0.1";
    QTest::newRow("exponent number") << "1e3" << "1000";
    QTest::newRow("exponent string") << "\"1.5E-2\"" << "0.015";
    QTest::newRow("negative string") << "\"-12.345\"" << "-12.345";
    // The discount is not optional, so null becomes zero. The optional changeAmount stays absent
    // instead, as paymentFieldsAreOptional() checks.
    QTest::newRow("null") << "null" << "0";
    // This is 2^64 - 1. It exceeds a signed 64-bit integer and a double can't hold it exactly, so
    // a detour through either type would change the digits.
    QTest::newRow("largest unsigned") << "18446744073709551615" << "18446744073709551615";
    // Given as text, because a JSON number of this size would be read as a double and lose most of
    // its 32 digits.
    QTest::newRow("huge string") << "\"123456789012345678901234567890.01\"" << "123456789012345678901234567890.01";
  }
  void decimalFieldsAcceptEveryForm() {
    QFETCH(QString, json);
    const AppContext context = decode(QString(R"({"order": {"discountAmount": %1}})").arg(json));
    QTEST(QString::fromStdString(context.order->discountAmount.toString()), "expected");
    // Whatever form came in, the decimal is written as a string, so a reader can't round it
    // through a double.
    QCOMPARE(context.order->toJson()["discountAmount"].type(), Json::value_t::string);
  }

  void decodeErrorsNameTheKey_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<QString>("error");
    QTest::newRow("price not a number")
        << orderWithLine(R"({}, {}, {"primary": {"price": "abc"}})")
        << R"(order.orderItems[2].primary.price: "abc" is not a number)";
    QTest::newRow("decimal from boolean") << R"({"order": {"discountAmount": true}})"
                                          << "order.discountAmount: true is not a number";
    QTest::newRow("decimal from object") << R"({"order": {"discountAmount": {}}})"
                                         << "order.discountAmount: an object is not a number";
    // Blanks are not trimmed: " 5" is rejected, and the message quotes it with its blank.
    QTest::newRow("decimal with blanks") << R"({"order": {"discountAmount": " 5"}})"
                                         << R"(order.discountAmount: " 5" is not a number)";
    QTest::newRow("rounding rule lower case") << R"({"roundingRule": "down"})"
                                              << R"(roundingRule: "down" is not one of "None", "Down", "Up")";
    QTest::newRow("rounding rule number") << R"({"roundingRule": 1})" << "roundingRule: 1 is not a string";
    QTest::newRow("terminal id number") << R"({"terminalId": 5})" << "terminalId: 5 is not a string";
    // Context flags take real booleans only, unlike json_lenient::asBool(), which also accepts
    // words and numbers.
    QTest::newRow("order opened as text") << R"({"orderOpened": "true"})" << R"(orderOpened: "true" is not a boolean)";
    QTest::newRow("images not an array") << R"({"greetingPromoImages": "a.png"})"
                                         << R"(greetingPromoImages: "a.png" is not an array)";
    QTest::newRow("image not a string") << R"({"greetingPromoImages": ["a.png", 2]})"
                                        << "greetingPromoImages[1]: 2 is not a string";
    QTest::newRow("order an array") << R"({"order": []})" << "order: an array is not an object";
    QTest::newRow("points as text") << R"({"order": {"loyalty": {"clientPointsTotal": "10"}}})"
                                    << R"(order.loyalty.clientPointsTotal: "10" is not a number)";
    // Null inside an array is an error, although a null field takes its default: an element has no
    // default to fall back on.
    QTest::newRow("tag not a string") << R"({"order": {"loyalty": {"promotions": [{"tags": [null]}]}}})"
                                      << "order.loyalty.promotions[0].tags[0]: is missing";
    QTest::newRow("line not an object") << orderWithLine("7") << "order.orderItems[0]: 7 is not an object";
    QTest::newRow("client name number") << R"({"order": {"client": {"name": 1}}})" << "order.client.name: 1 is not a string";
    QTest::newRow("modifier cost bad") << orderWithLine(R"({"modifiers": [{"cost": "1,5"}]})")
                                       << R"(order.orderItems[0].modifiers[0].cost: "1,5" is not a number)";
    // The root has no key, so the message starts without a path.
    QTest::newRow("not an object") << "[]" << "an array is not an object";
    // 1e300 fits a double but not a 64-bit integer. It has to be rejected before the conversion,
    // whose result C++ leaves undefined for such a value.
    QTest::newRow("points out of range") << R"({"order": {"loyalty": {"orderPointsEarned": 1e300}}})"
                                         << "order.loyalty.orderPointsEarned: 1e+300 is out of range";
  }
  void decodeErrorsNameTheKey() {
    QFETCH(QString, json);
    QTEST(decodeError(json), "error");
  }

  void integersTruncate() {
    // Fractions are cut towards zero, so -3.7 gives -3 and not -4. orderPointsSpent is the one
    // points field here that keeps its fraction, as a double.
    const AppContext context = decode(R"({"order": {"orderItems": [{"itemType": -3.7}],
      "loyalty": {"clientPointsTotal": 99.9, "orderPointsSpent": 99.9, "orderPointsEarned": 12.7}}})");
    QCOMPARE(context.order->loyalty.clientPointsTotal, int64_t(99));
    QCOMPARE(context.order->loyalty.orderPointsSpent, 99.9);
    QCOMPARE(context.order->loyalty.orderPointsEarned, int64_t(12));
    QCOMPARE(context.order->orderItems[0].itemType, int64_t(-3));
  }

  void missingRecordsTakeDefaults() {
    const AppContext context = decode(orderWithLine("{}"));
    const Order& order = *context.order;
    // A line without a primary product still has one with default values, and it is encoded in
    // full. The secondary product is optional and stays absent.
    QCOMPARE(order.orderItems[0].primary, ProductItem{});
    QVERIFY(!order.orderItems[0].secondary);
    QCOMPARE(order.loyalty, Loyalty{});
    QVERIFY(!order.client);
    QCOMPARE(order.id, std::string());
    QVERIFY(!order.number);
    const Json encoded = context.toJson();
    QCOMPARE(encoded["order"]["orderItems"][0]["primary"].dump(),
             std::string(R"({"name":"","quantity":"0","price":"0","cost":"0","modifiers":[]})"));
    QVERIFY(!encoded["order"].contains("number"));
    QVERIFY(!encoded["order"].contains("client"));
  }

  void productIsEmpty_data() {
    QTest::addColumn<QString>("product");
    QTest::addColumn<bool>("empty");
    QTest::newRow("all defaults") << "{}" << true;
    // The cost is ignored and a quantity of one still counts as empty, so a product can be empty
    // and cost 50.
    QTest::newRow("quantity one") << R"({"quantity": 1, "cost": 50})" << true;
    // The quantity is compared by value and not as text, so "1.0" equals 1.
    QTest::newRow("quantity 1.0 text") << R"({"quantity": "1.0"})" << true;
    QTest::newRow("quantity two") << R"({"quantity": 2})" << false;
    QTest::newRow("named") << R"({"name": "Соус"})" << false;
    QTest::newRow("priced") << R"({"price": "0.01"})" << false;
    // One modifier is enough to make the product count, even if all its own fields are defaults.
    QTest::newRow("with modifier") << R"({"modifiers": [{}]})" << false;
  }
  void productIsEmpty() {
    QFETCH(QString, product);
    const Json json = Json::parse(product.toStdString());
    QTEST(ProductItem::fromJson(JsonReader(json)).isEmpty(), "empty");
  }

  void totalPriceCountsEveryCost() {
    const AppContext context = decode(fullContextText());
    // 700.5 + 60.1 (product modifier) + 0 (empty secondary) + 20 (line modifier) + 240
    QCOMPARE(QString::fromStdString(context.order->getTotalPrice().toString()), QString("1020.6"));
    QVERIFY(context.order->orderItems[0].secondary->isEmpty());

    // The secondary product is empty by isEmpty(), but its cost still belongs to the total: 10 +
    // 5.5 = 15.5. Skipping empty products in the sum would make the total too low.
    const AppContext hidden = decode(orderWithLine(R"({"primary": {"cost": "10"}, "secondary": {"quantity": 1, "cost": "5.5"}})"));
    QVERIFY(hidden.order->orderItems[0].secondary->isEmpty());
    QCOMPARE(hidden.order->getTotalPrice(), Decimal::parse("15.5"));
    QVERIFY(!decode("{}").order);
    QCOMPARE(decode(R"({"order": {}})").order->getTotalPrice(), Decimal(0));
  }

  void derivedFlags_data() {
    // Every row needs an order, even an empty one, because the test reads context.order without
    // checking it. Both flags compare exact text, so "closed" and "orderpayscreen" don't match.
    QTest::addColumn<QString>("json");
    QTest::addColumn<bool>("payed");
    QTest::addColumn<bool>("paymentScreen");
    QTest::newRow("closed") << R"({"order": {"status": "Closed"}, "currentIikoScreen": "OrderPayScreen"})" << true << true;
    QTest::newRow("lower case closed") << R"({"order": {"status": "closed"}})" << false << false;
    QTest::newRow("other screen") << R"({"order": {"status": "New"}, "currentIikoScreen": "orderpayscreen"})" << false
                                  << false;
    QTest::newRow("no screen") << R"({"order": {}, "currentIikoScreen": null})" << false << false;
  }
  void derivedFlags() {
    QFETCH(QString, json);
    const AppContext context = decode(json);
    QTEST(context.order->isPayed(), "payed");
    QTEST(context.isPaymentScreen(), "paymentScreen");
  }

  void encoderKeepsKeyOrder() {
    // The fixture must keep what is indexed below: a line with both products and a modifier on the
    // primary one, a second promotion without tags, and a recommendation.
    const Json encoded = decode(fullContextText()).toJson();
    QCOMPARE(keys(encoded), QStringList({"terminalId", "greetingText", "greetingLogoImage", "roundingRule",
                                         "greetingPromoImages", "currentIikoScreen", "orderOpened", "order"}));
    const Json& order = encoded["order"];
    QCOMPARE(keys(order), QStringList({"orderItems", "id", "number", "loyalty", "client", "discountAmount", "status"}));
    const Json& line = order["orderItems"][0];
    QCOMPARE(keys(line), QStringList({"itemType", "primary", "secondary", "modifiers"}));
    QCOMPARE(keys(line["primary"]), QStringList({"name", "quantity", "price", "cost", "modifiers"}));
    QCOMPARE(keys(line["primary"]["modifiers"][0]), QStringList({"name", "quantity", "price", "cost"}));
    QCOMPARE(keys(order["client"]), QStringList({"name", "surname", "phoneNumber", "cardNumber", "imageUrl"}));
    QCOMPARE(keys(order["loyalty"]),
             QStringList({"recommendations", "promotions", "anonymousGreetingText", "anonymousLoyaltyText",
                          "anonymousQrData", "clientGreetingMessage", "clientPointsTotal", "clientPointsAvailable",
                          "orderPointsSpent", "orderPointsEarned", "promotionsApplied", "bonusEarnEnabled",
                          "loyaltyEnabled"}));
    QCOMPARE(keys(order["loyalty"]["promotions"][1]), QStringList({"name", "tags", "imageUrl"}));
    QCOMPARE(keys(order["loyalty"]["recommendations"][0]),
             QStringList({"name", "tags", "imageUrl", "price", "weight", "weightType"}));
    // An empty tag list is written as an empty array and not left out.
    QCOMPARE(order["loyalty"]["promotions"][1]["tags"], Json::array());
    // Points are written as JSON numbers, while the cost and quantity checked next are decimals
    // and therefore strings.
    QCOMPARE(order["loyalty"]["orderPointsEarned"], Json(35));
    QCOMPARE(line["primary"]["modifiers"][0]["cost"], Json("60.1"));
    QCOMPARE(line["primary"]["quantity"], Json("1.5"));
    QCOMPARE(encoded["roundingRule"], Json("Up"));
  }

  void roundTrips_data() {
    QTest::addColumn<QString>("json");
    QTest::newRow("full") << fullContextText();
    QTest::newRow("empty") << "{}";
    QTest::newRow("rounding none") << R"({"roundingRule": "None", "orderOpened": false})";
    // This double needs 17 significant digits. Printed with fewer it would come back as 0.3 and no
    // longer equal the first record.
    QTest::newRow("fractional points") << R"({"order": {"loyalty": {"orderPointsSpent": 0.30000000000000004}}})";
    QTest::newRow("payment QR and change") << R"({"order": {"status": "Closed", "paymentQrData": "https://pay.test/1", "changeAmount": "150.5"}})";
    QTest::newRow("payment fields null") << R"({"order": {"paymentQrData": null, "changeAmount": null}})";
  }

  // The payment fields are encoded only when present, after the status; a context without
  // them encodes as before.
  void paymentFieldsAreOptional() {
    const Json plain = decode(R"({"order": {"status": "New"}})").toJson();
    QCOMPARE(keys(plain["order"]).last(), QStringLiteral("status"));
    const Json nulls = decode(R"({"order": {"status": "New", "paymentQrData": null, "changeAmount": null}})").toJson();
    QCOMPARE(nulls.dump(), plain.dump());
    const AppContext paid = decode(R"({"order": {"changeAmount": 150.5, "paymentQrData": "q", "status": "Closed"}})");
    QCOMPARE(paid.order->changeAmount->toString(), std::string("150.5"));
    // The input has these keys in another order, so the output order comes from the encoder.
    // mid(3) skips orderItems, id and loyalty; number and client are absent and take no place.
    QCOMPARE(keys(paid.toJson()["order"]).mid(3), QStringList({"discountAmount", "status", "paymentQrData", "changeAmount"}));
    QCOMPARE(decodeError(R"({"order": {"changeAmount": true}})"), QStringLiteral("order.changeAmount: true is not a number"));
  }
  void roundTrips() {
    QFETCH(QString, json);
    const AppContext context = decode(json);
    const std::string encoded = context.toJson().dump();
    // First the records must be equal, then the text. The second check would also notice a field
    // that the comparison of records leaves out.
    QCOMPARE(AppContext::fromText(encoded), context);
    QCOMPARE(AppContext::fromText(encoded).toJson().dump(), encoded);
  }

  void asBool_data() {
    QTest::addColumn<QString>("json");
    QTest::addColumn<int>("expected");  // -1 none, 0 false, 1 true
    QTest::newRow("null") << "null" << -1;
    QTest::newRow("true") << "true" << 1;
    QTest::newRow("false") << "false" << 0;
    QTest::newRow("one") << "1" << 1;
    QTest::newRow("zero float") << "0.0" << 0;
    // Only 0 and 1 count among the numbers. Any other value gives no answer instead of being taken
    // as true.
    QTest::newRow("two") << "2" << -1;
    QTest::newRow("YES") << "\"YES\"" << 1;
    QTest::newRow("On") << "\"On\"" << 1;
    QTest::newRow("off") << "\"off\"" << 0;
    QTest::newRow("text 0") << "\"0\"" << 0;
    QTest::newRow("maybe") << "\"maybe\"" << -1;
    // Letter case is ignored for words, but blanks around them are not trimmed.
    QTest::newRow("padded") << "\" true\"" << -1;
    QTest::newRow("array") << "[true]" << -1;
  }
  void asBool() {
    QFETCH(QString, json);
    const auto value = json_lenient::asBool(Json::parse(json.toStdString()));
    // The condition tests whether there is a value and not what it is, so a decoded false gives 0
    // and stays distinct from -1.
    QTEST(value ? int(*value) : -1, "expected");
  }
};

QTEST_GUILESS_MAIN(TestContextRecords)
#include "test_context_records.moc"

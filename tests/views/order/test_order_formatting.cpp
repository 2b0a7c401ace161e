/*
 * Checks how amounts turn into the texts a guest reads, and how the rounding rules change an
 * amount. A row's text is parsed into an exact Decimal, formatted by MoneyFormat, and passed
 * through a helper that makes the no-break spaces visible before the comparison. Amounts that
 * arrive as doubles are first cut to whole cents and then take the same formatters. The counter's
 * own formatting of doubles is held against the same expected texts, so that a moving number and a
 * resting one look alike.
 */
#include "app/models/context/RoundingRule.h"
#include "support/utils/MoneyFormat.h"
#include "views/order/CounterText.h"

#include <QtTest>

namespace {

// Test texts write the no-break space between digit groups as "_".
QString shown(QString text) {
  // The argument is the function's own copy, so replacing in place does not touch the caller's
  // text. An ordinary space stays a space, which lets the rows tell the two kinds apart.
  return text.replace(QChar(0x00A0), u'_');
}

// Amounts are parsed from text and not from a double, so 0.125 or a number of 24 digits reaches
// the formatter exactly as written.
Decimal dec(const char* text) {
  return Decimal::parse(text);
}

}  // namespace

class TestOrderFormatting : public QObject {
  Q_OBJECT

 private slots:
  void decimalTexts_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("twoAfterDot");
    QTest::addColumn<QString>("grouped");
    QTest::addColumn<QString>("optionalDot");
    // The three texts differ in two ways: twoAfterDot has no groups, and optionalDot drops a
    // fraction that is zero. So 1234 gives 1234.00, 1_234.00 and 1_234.
    QTest::newRow("1234") << "1234" << "1234.00" << "1_234.00" << "1_234";
    QTest::newRow("1234.5") << "1234.5" << "1234.50" << "1_234.50" << "1_234.50";
    QTest::newRow("0.5") << "0.5" << "0.50" << "0.50" << "0.50";
    QTest::newRow("100.00") << "100.00" << "100.00" << "100.00" << "100";
    QTest::newRow("1234567.25") << "1234567.25" << "1234567.25" << "1_234_567.25" << "1_234_567.25";
    // Two places are a minimum here, not a limit: a third digit is neither rounded nor cut.
    QTest::newRow("0.125 kept exact") << "0.125" << "0.125" << "0.125" << "0.125";
    QTest::newRow("123456789.5") << "123456789.5" << "123456789.50" << "123_456_789.50" << "123_456_789.50";
    QTest::newRow("-123") << "-123" << "-123.00" << "-123.00" << "-123";
    QTest::newRow("-1234.5 sign before first digit") << "-1234.5" << "-1234.50" << "-1_234.50" << "-1_234.50";
    // Groups are counted over the digits alone; a sign counted as a digit would give -_123_456.
    QTest::newRow("-123456") << "-123456" << "-123456.00" << "-123_456.00" << "-123_456";
    QTest::newRow("0") << "0" << "0.00" << "0.00" << "0";
    QTest::newRow("-0.05") << "-0.05" << "-0.05" << "-0.05" << "-0.05";
    QTest::newRow("quantity 1.0") << "1.0" << "1.00" << "1.00" << "1";
    QTest::newRow("quantity 1.5") << "1.5" << "1.50" << "1.50" << "1.50";
    QTest::newRow("quantity 1000") << "1000" << "1000.00" << "1_000.00" << "1_000";
    // Far above the 64-bit limit of about 9.2 × 10^18, so formatting by way of a machine integer
    // would fail this row.
    QTest::newRow("beyond 64 bits") << "123456789012345678901234.5" << "123456789012345678901234.50"
                                    << "123_456_789_012_345_678_901_234.50" << "123_456_789_012_345_678_901_234.50";
  }
  void decimalTexts() {
    QFETCH(QString, value);
    QFETCH(QString, twoAfterDot);
    QFETCH(QString, grouped);
    QFETCH(QString, optionalDot);
    // The byte array made by toLatin1() lives until the end of this statement, long enough for the
    // parse; the pointer must not be kept beyond it.
    const Decimal amount = dec(value.toLatin1().constData());
    QCOMPARE(shown(MoneyFormat::twoAfterDot(amount)), twoAfterDot);
    QCOMPARE(shown(MoneyFormat::roundPrice_twoAfterDot(amount)), grouped);
    QCOMPARE(shown(MoneyFormat::roundPrice_optionalDot(amount)), optionalDot);
  }

  // The shared money texts at their edges: the amount with its sign, the counter's fixed places.
  void moneyTexts_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<QString>("priced");
    QTest::addColumn<QString>("cents");
    QTest::addColumn<QString>("whole");
    QTest::newRow("zero") << "0" << "0 ₽" << "0.00" << "0";
    // The whole column rounds half away from zero: -1234.5 becomes -1_235, not -1_234.
    QTest::newRow("negative") << "-1234.5" << "-1_234.50 ₽" << "-1_234.50" << "-1_235";
    QTest::newRow("1e20") << "100000000000000000000" << "100_000_000_000_000_000_000 ₽"
                          << "100_000_000_000_000_000_000.00" << "100_000_000_000_000_000_000";
    QTest::newRow("fractional kopecks") << "12.345" << "12.345 ₽" << "12.35" << "12";
    // Rounding has to come before grouping: 999.995 becomes 1000.00, which needs a separator that
    // the unrounded digits did not.
    QTest::newRow("kopecks carry into a new group") << "999.995" << "999.995 ₽" << "1_000.00" << "1_000";
    QTest::newRow("negative kopecks") << "-1000.005" << "-1_000.005 ₽" << "-1_000.01" << "-1_000";
    // The sign is decided after rounding: -0.004 at two places is zero and loses its minus, while
    // the unrounded price text keeps it.
    QTest::newRow("negative below half a kopeck shows no sign") << "-0.004" << "-0.004 ₽" << "0.00" << "0";
  }
  void moneyTexts() {
    QFETCH(QString, value);
    QFETCH(QString, priced);
    QFETCH(QString, cents);
    QFETCH(QString, whole);
    const Decimal amount = dec(value.toLatin1().constData());
    QCOMPARE(shown(MoneyFormat::roundPrice_optionalDot(amount) + MoneyFormat::currencySuffix()), priced);
    QCOMPARE(shown(MoneyFormat::fixedPlaces(amount, 2)), cents);
    QCOMPARE(shown(MoneyFormat::fixedPlaces(amount, 0)), whole);
  }

  // The suffix begins with an ordinary space unless another one is passed in; with the no-break
  // space the sign cannot wrap away from its amount.
  void currencySuffixes() {
    QCOMPARE(MoneyFormat::currencySuffix(), QStringLiteral(" ₽"));
    QCOMPARE(shown(MoneyFormat::currencySuffix(MoneyFormat::noBreakSpace)), QStringLiteral("_₽"));
    // The counter between two targets groups as the view models do at rest.
    QCOMPARE(CounterText().separator(), QString(MoneyFormat::groupSeparator));
  }

  void realTexts_data() {
    QTest::addColumn<double>("value");
    QTest::addColumn<QString>("twoAfterDot");
    QTest::addColumn<QString>("optionalDot");
    QTest::newRow("1234") << 1234.0 << "1234.00" << "1_234";
    QTest::newRow("1234.5") << 1234.5 << "1234.50" << "1_234.50";
    QTest::newRow("0.5") << 0.5 << "0.50" << "0.50";
    QTest::newRow("100.00") << 100.00 << "100.00" << "100";
    QTest::newRow("1234567.25") << 1234567.25 << "1234567.25" << "1_234_567.25";
    QTest::newRow("0.125 truncated") << 0.125 << "0.12" << "0.12";
    // Binary fractions just below the decimal value must not lose a cent.
    QTest::newRow("0.29") << 0.29 << "0.29" << "0.29";
    // The double nearest to 1.15 lies slightly below it, and 1.15 × 100 comes out as
    // 114.99999999999999; plain truncation would show 1.14.
    QTest::newRow("1.15") << 1.15 << "1.15" << "1.15";
    QTest::newRow("4.35") << 4.35 << "4.35" << "4.35";
    QTest::newRow("10.5 points") << 10.5 << "10.50" << "10.50";
    // Rounding down instead of toward zero would give -1.24.
    QTest::newRow("negative truncates toward zero") << -1.239 << "-1.23" << "-1.23";
    QTest::newRow("-0.001 is zero") << -0.001 << "0.00" << "0";
    QTest::newRow("123456789.5") << 123456789.5 << "123456789.50" << "123_456_789.50";
    // Neither this value nor infinity has digits to show, so both become a plain zero.
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0.00" << "0";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0.00" << "0";
  }
  void realTexts() {
    QFETCH(double, value);
    QFETCH(QString, twoAfterDot);
    QFETCH(QString, optionalDot);
    // Digits are lost in this step alone; the formatters below keep what they get. It truncates
    // where fixedPlaces rounds: 0.125 gives 0.12 here.
    const Decimal cents = MoneyFormat::centsTowardZero(value);
    QCOMPARE(shown(MoneyFormat::twoAfterDot(cents)), twoAfterDot);
    QCOMPARE(shown(MoneyFormat::roundPrice_optionalDot(cents)), optionalDot);
  }

  void decimalPlacesAndRounding_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("none");
    QTest::addColumn<QString>("down");
    QTest::addColumn<QString>("up");
    QTest::newRow("whole") << "1124" << 0 << "1124" << "1124" << "1124";
    QTest::newRow("1124.00") << "1124.00" << 0 << "1124" << "1124" << "1124";
    QTest::newRow("100.01") << "100.01" << 2 << "100.01" << "100" << "101";
    // The number of places is 0 or 2 in these rows, not the count of digits: 1234.5 has one digit
    // after the dot but is shown with two.
    QTest::newRow("1234.5") << "1234.5" << 2 << "1234.5" << "1234" << "1235";
    // The places are judged after rounding to cents, so 5.001 counts as 5.00 and needs none. The
    // rounding rules see the exact amount, and up still gives 6.
    QTest::newRow("fraction gone at two places") << "5.001" << 0 << "5.001" << "5" << "6";
    QTest::newRow("fraction rounds up to a cent") << "5.005" << 2 << "5.005" << "5" << "6";
    // Down goes to the lower number and up to the higher one, not toward and away from zero: -10.5
    // gives -11 and -10.
    QTest::newRow("negative") << "-10.5" << 2 << "-10.5" << "-11" << "-10";
  }
  void decimalPlacesAndRounding() {
    QFETCH(QString, value);
    QFETCH(int, places);
    QFETCH(QString, none);
    QFETCH(QString, down);
    QFETCH(QString, up);
    const Decimal amount = dec(value.toLatin1().constData());
    QCOMPARE(MoneyFormat::decimalPlaces(amount), places);
    QCOMPARE(QString::fromStdString(rounding_rule::applied(RoundingRule::none, amount).toString()), none);
    QCOMPARE(QString::fromStdString(rounding_rule::applied(RoundingRule::down, amount).toString()), down);
    QCOMPARE(QString::fromStdString(rounding_rule::applied(RoundingRule::up, amount).toString()), up);
  }

  void counterTexts_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("1124") << "1124" << 0 << "1_124";
    QTest::newRow("1234.5 with cents") << "1234.5" << 2 << "1_234.50";
    // Rounding half to even would give 2 here.
    QTest::newRow("rounded half away") << "2.5" << 0 << "3";
    QTest::newRow("cents kept exact") << "1234567.05" << 2 << "1_234_567.05";
    QTest::newRow("negative") << "-1234" << 0 << "-1_234";
    QTest::newRow("zero") << "0" << 0 << "0";
  }
  void counterTexts() {
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(shown(MoneyFormat::fixedPlaces(dec(value.toLatin1().constData()), decimals)), text);
    // The frames between two targets read the same for values a double holds exactly.
    const CounterText counter;
    QCOMPARE(shown(counter.format(value.toDouble(), decimals, counter.separator())), text);
  }
};

// These checks handle texts and numbers only, so a core application without a display is enough.
QTEST_GUILESS_MAIN(TestOrderFormatting)
#include "test_order_formatting.moc"

/*
 * Checks exact decimal arithmetic: text or a double goes in, and the result is mostly read back as
 * plain text, so both the value and its written form are tested. Table-driven slots run once per
 * row of the `_data` slot of the same name; the rest state single facts about sums, order and
 * conversion. Many cases are ones binary doubles get wrong, such as long digit runs, decimal
 * halves and many small additions.
 */
#include "support/libs/decimal/Decimal.h"

#include <QtTest>

namespace {

// Comparing text catches what == cannot: 150.00 and 150 are equal by value, but the written form
// must be "150".
QString text(const Decimal& value) { return QString::fromStdString(value.toString()); }
Decimal dec(const char* text) { return Decimal::parse(text); }

}  // namespace

class TestDecimal : public QObject {
  Q_OBJECT

 private slots:
  void parsesToPlainText_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("integer") << "150" << "150";
    QTest::newRow("trailing zeros dropped") << "150.00" << "150";
    QTest::newRow("fraction zeros dropped") << "12.500" << "12.5";
    QTest::newRow("negative") << "-0.05" << "-0.05";
    QTest::newRow("plus sign") << "+7" << "7";
    QTest::newRow("negative zero") << "-0.000" << "0";
    QTest::newRow("leading dot") << ".5" << "0.5";
    QTest::newRow("trailing dot") << "5." << "5";
    QTest::newRow("leading zeros") << "000123.4500" << "123.45";
    QTest::newRow("many places") << "0.000000000000000000000000000001" << "0.000000000000000000000000000001";
    QTest::newRow("huge integer") << "123456789012345678901234567890123456789"
                                  << "123456789012345678901234567890123456789";
    QTest::newRow("huge negative with places") << "-98765432109876543210.0123456789"
                                               << "-98765432109876543210.0123456789";
    QTest::newRow("exponent") << "1e3" << "1000";
    QTest::newRow("negative exponent upper case") << "1.5E-2" << "0.015";
    QTest::newRow("exponent with plus") << "2.5e+1" << "25";
    // Zero stays zero whatever its exponent, so this huge one must be accepted, while 1e-5000 is
    // refused.
    QTest::newRow("exponent of zero") << "0e999999999" << "0";
    QTest::newRow("exponent cancels places") << "1234.5e-4" << "0.12345";
  }
  void parsesToPlainText() {
    QFETCH(QString, input);
    QFETCH(QString, expected);
    const auto value = Decimal::tryParse(input.toStdString());
    QVERIFY2(value.has_value(), qPrintable(input));
    QCOMPARE(text(*value), expected);
  }

  void rejectsNonNumbers_data() {
    QTest::addColumn<QString>("input");
    for (const char* bad : {"", "-", ".", "abc", "1,5", "1.2.3", " 1", "1 ", "1e", "1e+", "e3", "0x10", "NaN",
                            "Infinity", "1_000", "--1", "1e99999999999999999999", "1e-5000"})
      QTest::newRow(bad) << QString(bad);
  }
  void rejectsNonNumbers() {
    QFETCH(QString, input);
    QVERIFY(!Decimal::tryParse(input.toStdString()).has_value());
    // Both entry points must refuse the same input: tryParse with an empty optional, parse by
    // throwing.
    QVERIFY_THROWS_EXCEPTION(std::invalid_argument, Decimal::parse(input.toStdString()));
  }

  void fromDoubleUsesShortestText_data() {
    QTest::addColumn<double>("input");
    QTest::addColumn<QString>("expected");
    QTest::newRow("0.1") << 0.1 << "0.1";
    QTest::newRow("150.0") << 150.0 << "150";
    // The double sum is not 0.3; this is the shortest text that reads back as the same double.
    QTest::newRow("0.1+0.2") << (0.1 + 0.2) << "0.30000000000000004";
    QTest::newRow("1e30") << 1e30 << "1000000000000000000000000000000";
    QTest::newRow("-2.5e-7") << -2.5e-7 << "-0.00000025";
  }
  void fromDoubleUsesShortestText() {
    QFETCH(double, input);
    QFETCH(QString, expected);
    QCOMPARE(text(*Decimal::fromDouble(input)), expected);
  }

  void arithmeticIsExact() {
    QCOMPARE(dec("0.1") + dec("0.2"), dec("0.3"));
    QCOMPARE(text(dec("100") - dec("0.01")), QString("99.99"));
    QCOMPARE(text(dec("1.05") - dec("1.05")), QString("0"));
    QCOMPARE(text(dec("-5") + dec("2.75")), QString("-2.25"));
    QCOMPARE(text(dec("99999999999999999999999999") + Decimal(1)), QString("100000000000000000000000000"));
    Decimal sum;
    // A thousand steps of 0.001 must give exactly 1; a double would pick up rounding errors on the
    // way.
    for (int i = 0; i < 1000; ++i) sum += dec("0.001");
    QCOMPARE(sum, Decimal(1));
  }

  void comparesByValue() {
    QVERIFY(dec("150") == dec("150.000"));
    QVERIFY(dec("1.5E2") == dec("150"));
    // As doubles these two would be the same number.
    QVERIFY(dec("0.1") < dec("0.10000000000000000000001"));
    QVERIFY(dec("-1") < dec("-0.5"));
    QVERIFY(dec("2") > dec("1.999"));
    QVERIFY(dec("-0") == Decimal(0));
  }

  void rounds_data() {
    QTest::addColumn<QString>("input");
    QTest::addColumn<int>("places");
    QTest::addColumn<QString>("floor");
    QTest::addColumn<QString>("ceil");
    QTest::addColumn<QString>("round");
    QTest::newRow("positive") << "2.5" << 0 << "2" << "3" << "3";
    // Halves round away from zero, so -2.5 becomes -3; floor goes towards minus infinity and ceil
    // towards plus infinity.
    QTest::newRow("negative half") << "-2.5" << 0 << "-3" << "-2" << "-3";
    QTest::newRow("below half") << "2.49" << 0 << "2" << "3" << "2";
    QTest::newRow("whole stays") << "7" << 0 << "7" << "7" << "7";
    // The double nearest 1.005 lies just below it and would round to 1.00; the decimal is a true
    // half and gives 1.01.
    QTest::newRow("two places") << "1.005" << 2 << "1" << "1.01" << "1.01";
    QTest::newRow("negative two places") << "-1.234" << 2 << "-1.24" << "-1.23" << "-1.23";
    QTest::newRow("fewer places than asked") << "1.5" << 3 << "1.5" << "1.5" << "1.5";
    // Ceil and round reach zero from below and must print "0", not "-0".
    QTest::newRow("small negative") << "-0.4" << 0 << "-1" << "0" << "0";
  }
  void rounds() {
    QFETCH(QString, input);
    QFETCH(int, places);
    const Decimal value = dec(input.toUtf8().constData());
    QTEST(text(value.floor(places)), "floor");
    QTEST(text(value.ceil(places)), "ceil");
    QTEST(text(value.round(places)), "round");
  }

  void convertsToDouble() {
    // QCOMPARE lets doubles differ by a tiny relative amount, so this is not a bit-for-bit check.
    QCOMPARE(dec("1234.5").toDouble(), 1234.5);
    QCOMPARE(dec("-0.1").toDouble(), -0.1);
  }
};

QTEST_GUILESS_MAIN(TestDecimal)
#include "test_decimal.moc"

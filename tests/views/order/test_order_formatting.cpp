#include "app/tools/ToolsMapper.h"
#include "app/tools/ToolsMapperDecimal.h"
#include "views/order/CounterText.h"

#include <QtTest>

namespace {

// Test texts write the no-break space between digit groups as "_".
QString shown(QString text) {
  return text.replace(QChar(0x00A0), u'_');
}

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
    QTest::newRow("1234") << "1234" << "1234.00" << "1_234.00" << "1_234";
    QTest::newRow("1234.5") << "1234.5" << "1234.50" << "1_234.50" << "1_234.50";
    QTest::newRow("0.5") << "0.5" << "0.50" << "0.50" << "0.50";
    QTest::newRow("100.00") << "100.00" << "100.00" << "100.00" << "100";
    QTest::newRow("1234567.25") << "1234567.25" << "1234567.25" << "1_234_567.25" << "1_234_567.25";
    QTest::newRow("0.125 kept exact") << "0.125" << "0.125" << "0.125" << "0.125";
    QTest::newRow("123456789.5") << "123456789.5" << "123456789.50" << "123_456_789.50" << "123_456_789.50";
    QTest::newRow("-123") << "-123" << "-123.00" << "-123.00" << "-123";
    QTest::newRow("-1234.5 sign before first digit") << "-1234.5" << "-1234.50" << "-1_234.50" << "-1_234.50";
    QTest::newRow("-123456") << "-123456" << "-123456.00" << "-123_456.00" << "-123_456";
    QTest::newRow("0") << "0" << "0.00" << "0.00" << "0";
    QTest::newRow("-0.05") << "-0.05" << "-0.05" << "-0.05" << "-0.05";
    QTest::newRow("quantity 1.0") << "1.0" << "1.00" << "1.00" << "1";
    QTest::newRow("quantity 1.5") << "1.5" << "1.50" << "1.50" << "1.50";
    QTest::newRow("quantity 1000") << "1000" << "1000.00" << "1_000.00" << "1_000";
    QTest::newRow("beyond 64 bits") << "123456789012345678901234.5" << "123456789012345678901234.50"
                                    << "123_456_789_012_345_678_901_234.50" << "123_456_789_012_345_678_901_234.50";
  }
  void decimalTexts() {
    QFETCH(QString, value);
    QFETCH(QString, twoAfterDot);
    QFETCH(QString, grouped);
    QFETCH(QString, optionalDot);
    const ToolsMapperDecimal mapper;
    const Decimal amount = dec(value.toLatin1().constData());
    QCOMPARE(shown(mapper.twoAfterDot(amount)), twoAfterDot);
    QCOMPARE(shown(mapper.roundPrice_twoAfterDot(amount)), grouped);
    QCOMPARE(shown(mapper.roundPrice_optionalDot(amount)), optionalDot);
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
    QTest::newRow("1.15") << 1.15 << "1.15" << "1.15";
    QTest::newRow("4.35") << 4.35 << "4.35" << "4.35";
    QTest::newRow("10.5 points") << 10.5 << "10.50" << "10.50";
    QTest::newRow("negative truncates toward zero") << -1.239 << "-1.23" << "-1.23";
    QTest::newRow("-0.001 is zero") << -0.001 << "0.00" << "0";
    QTest::newRow("123456789.5") << 123456789.5 << "123456789.50" << "123_456_789.50";
    QTest::newRow("not a number") << std::numeric_limits<double>::quiet_NaN() << "0.00" << "0";
    QTest::newRow("infinity") << std::numeric_limits<double>::infinity() << "0.00" << "0";
  }
  void realTexts() {
    QFETCH(double, value);
    QFETCH(QString, twoAfterDot);
    QFETCH(QString, optionalDot);
    const ToolsMapper mapper;
    QCOMPARE(shown(mapper.twoAfterDot(value)), twoAfterDot);
    QCOMPARE(shown(mapper.roundPrice_optionalDot(value)), optionalDot);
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
    QTest::newRow("1234.5") << "1234.5" << 2 << "1234.5" << "1234" << "1235";
    QTest::newRow("fraction gone at two places") << "5.001" << 0 << "5.001" << "5" << "6";
    QTest::newRow("fraction rounds up to a cent") << "5.005" << 2 << "5.005" << "5" << "6";
    QTest::newRow("negative") << "-10.5" << 2 << "-10.5" << "-11" << "-10";
  }
  void decimalPlacesAndRounding() {
    QFETCH(QString, value);
    QFETCH(int, places);
    QFETCH(QString, none);
    QFETCH(QString, down);
    QFETCH(QString, up);
    const ToolsMapperDecimal mapper;
    const Decimal amount = dec(value.toLatin1().constData());
    QCOMPARE(mapper.decimalPlaces(amount), places);
    QCOMPARE(QString::fromStdString(mapper.roundByRule(amount, RoundingRule::none).toString()), none);
    QCOMPARE(QString::fromStdString(mapper.roundByRule(amount, RoundingRule::down).toString()), down);
    QCOMPARE(QString::fromStdString(mapper.roundByRule(amount, RoundingRule::up).toString()), up);
  }

  void counterTexts_data() {
    QTest::addColumn<QString>("value");
    QTest::addColumn<int>("decimals");
    QTest::addColumn<QString>("text");
    QTest::newRow("1124") << "1124" << 0 << "1_124";
    QTest::newRow("1234.5 with cents") << "1234.5" << 2 << "1_234.50";
    QTest::newRow("rounded half away") << "2.5" << 0 << "3";
    QTest::newRow("cents kept exact") << "1234567.05" << 2 << "1_234_567.05";
    QTest::newRow("negative") << "-1234" << 0 << "-1_234";
    QTest::newRow("zero") << "0" << 0 << "0";
  }
  void counterTexts() {
    QFETCH(QString, value);
    QFETCH(int, decimals);
    QFETCH(QString, text);
    QCOMPARE(shown(CounterText::exact(dec(value.toLatin1().constData()), decimals)), text);
    // The frames between two targets read the same for values a double holds exactly.
    QCOMPARE(shown(CounterText().format(value.toDouble(), decimals, CounterText::separator())), text);
  }
};

QTEST_GUILESS_MAIN(TestOrderFormatting)
#include "test_order_formatting.moc"

/*
 * Builds amount texts by editing the decimal's digit string: pad the fraction, group the integer
 * part, then perhaps drop a zero fraction. The order matters, because the helpers find the
 * fraction by its "." and grouping leaves that part untouched.
 */
#include "support/utils/MoneyFormat.h"

#include <algorithm>

namespace {

QString plainText(const Decimal& value) {
  return QString::fromStdString(value.toString());
}

QString padTwoAfterDot(const QString& plain) {
  const qsizetype dot = plain.indexOf(u'.');
  if (dot < 0) return plain + QStringLiteral(".00");
  const qsizetype after = plain.size() - dot - 1;
  if (after == 0) return plain + QStringLiteral("00");
  if (after == 1) return plain + u'0';
  return plain;
}

// Only lengthens the fraction, so the caller rounds first. For "5" and 2 places the dot is added,
// no digits follow it, and two zeros give "5.00".
QString padToPlaces(QString plain, int places) {
  if (places <= 0) return plain;
  qsizetype dot = plain.indexOf(u'.');
  if (dot < 0) {
    plain += u'.';
    dot = plain.size() - 1;
  }
  plain += QString(places - (plain.size() - dot - 1), u'0');
  return plain;
}

QString groupThousands(const QString& plain, const QString& separator) {
  const bool negative = plain.startsWith(u'-');
  const qsizetype dot = plain.indexOf(u'.');
  const qsizetype integerEnd = dot < 0 ? plain.size() : dot;
  const qsizetype integerStart = negative ? 1 : 0;
  QString result;
  result.reserve(plain.size() + plain.size() / 3 * separator.size());
  if (negative) result += u'-';
  for (qsizetype i = integerStart; i < integerEnd; ++i) {
    // Counts digits left before the point: "-1234567" gets separators before the 2 and the 5, and
    // none right after the minus.
    if (i > integerStart && (integerEnd - i) % 3 == 0) result += separator;
    result += plain[i];
  }
  result += QStringView(plain).mid(integerEnd);
  return result;
}

// Cuts only a fraction that is exactly "0" or "00"; "1.50" keeps its last zero.
QString dropZeroFraction(const QString& grouped) {
  const qsizetype dot = grouped.indexOf(u'.');
  if (dot < 0) return grouped;
  const QStringView fraction = QStringView(grouped).mid(dot + 1);
  if (fraction == u"0" || fraction == u"00") return grouped.left(dot);
  return grouped;
}

}  // namespace

namespace MoneyFormat {

QString currencySuffix(QChar space) {
  return QString(space) + currencySign;
}

QString twoAfterDot(const Decimal& value) {
  return padTwoAfterDot(plainText(value));
}

QString roundPrice_twoAfterDot(const Decimal& value) {
  return groupThousands(twoAfterDot(value), QString(groupSeparator));
}

QString roundPrice_optionalDot(const Decimal& value) {
  return dropZeroFraction(roundPrice_twoAfterDot(value));
}

QString fixedPlaces(const Decimal& value, int decimals, const QString& separator) {
  decimals = std::clamp(decimals, 0, 10);
  return groupThousands(padToPlaces(plainText(value.round(decimals)), decimals), separator);
}

// Rounding comes first, so 5.004 gives 0 and 5.01 gives 2.
int decimalPlaces(const Decimal& value) {
  return value.round(2).isInteger() ? 0 : 2;
}

Decimal centsTowardZero(double value) {
  const Decimal exact = Decimal::fromDouble(value).value_or(Decimal());
  // The sign picks the direction: floor alone would take -1.239 to -1.24, while ceil gives -1.23.
  return exact.sign() < 0 ? exact.ceil(2) : exact.floor(2);
}

}  // namespace MoneyFormat

/*
 * Builds amount texts in stages, each working on the text of the one before: pad the fraction,
 * group the integer digits, then drop a zero fraction. The static stages take plain text, so
 * ToolsMapper can share them.
 */
#include "app/tools/ToolsMapperDecimal.h"

QString ToolsMapperDecimal::padTwoAfterDot(const QString& plain) {
  const qsizetype dot = plain.indexOf(u'.');
  if (dot < 0) return plain + QStringLiteral(".00");
  const qsizetype after = plain.size() - dot - 1;
  // A text that ends in its point, such as "5.", becomes "5.00".
  if (after == 0) return plain + QStringLiteral("00");
  if (after == 1) return plain + u'0';
  return plain;
}

QString ToolsMapperDecimal::groupThousands(const QString& plain, const QString& separator) {
  const bool negative = plain.startsWith(u'-');
  const qsizetype dot = plain.indexOf(u'.');
  const qsizetype integerEnd = dot < 0 ? plain.size() : dot;
  const qsizetype integerStart = negative ? 1 : 0;
  QString result;
  result.reserve(plain.size() + plain.size() / 3 * separator.size());
  if (negative) result += u'-';
  for (qsizetype i = integerStart; i < integerEnd; ++i) {
    // Counts the digits still to come: 1234567 gets a separator before the 2 (six left) and before
    // the 5 (three left). The first test keeps 123 and -123 from starting with one.
    if (i > integerStart && (integerEnd - i) % 3 == 0) result += separator;
    result += plain[i];
  }
  // Copies the point and fraction ungrouped; without a point this adds nothing.
  result += QStringView(plain).mid(integerEnd);
  return result;
}

QString ToolsMapperDecimal::dropZeroFraction(const QString& grouped) {
  const qsizetype dot = grouped.indexOf(u'.');
  if (dot < 0) return grouped;
  const QStringView fraction = QStringView(grouped).mid(dot + 1);
  // Compares the whole fraction, so "7.00" becomes "7" while "7.50" and "7.000" stay as they are.
  if (fraction == u"0" || fraction == u"00") return grouped.left(dot);
  return grouped;
}

QString ToolsMapperDecimal::twoAfterDot(const Decimal& value) const {
  return padTwoAfterDot(QString::fromStdString(value.toString()));
}

QString ToolsMapperDecimal::roundPrice_twoAfterDot(const Decimal& value) const {
  return groupThousands(twoAfterDot(value));
}

QString ToolsMapperDecimal::roundPrice_optionalDot(const Decimal& value) const {
  return dropZeroFraction(roundPrice_twoAfterDot(value));
}

int ToolsMapperDecimal::decimalPlaces(const Decimal& value) const {
  // Rounds first, so 1.004 gives 0 places and 1.5 gives 2.
  return value.round(2).isInteger() ? 0 : 2;
}

Decimal ToolsMapperDecimal::roundByRule(const Decimal& value, RoundingRule rule) const {
  switch (rule) {
    case RoundingRule::down:
      return value.floor();
    case RoundingRule::up:
      return value.ceil();
    case RoundingRule::none:
      break;
  }
  return value;
}

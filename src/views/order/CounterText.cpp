#include "views/order/CounterText.h"

#include "app/tools/ToolsMapperDecimal.h"

#include <algorithm>

QString CounterText::exact(const Decimal& value, int decimals, const QString& separator) {
  decimals = std::clamp(decimals, 0, 10);
  QString plain = QString::fromStdString(value.round(decimals).toString());
  if (decimals > 0) {
    qsizetype dot = plain.indexOf(u'.');
    if (dot < 0) {
      plain += u'.';
      dot = plain.size() - 1;
    }
    plain += QString(decimals - (plain.size() - dot - 1), u'0');
  }
  return ToolsMapperDecimal::groupThousands(plain, separator);
}

QString CounterText::format(double value, int decimals, const QString& separator) const {
  return exact(Decimal::fromDouble(value).value_or(Decimal()), decimals, separator);
}

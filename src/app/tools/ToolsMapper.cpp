/*
 * Turns a double into a decimal cut to two places, then leaves padding, grouping and dropping of
 * zero fractions to ToolsMapperDecimal.
 */
#include "app/tools/ToolsMapper.h"

#include "app/tools/ToolsMapperDecimal.h"

namespace {

Decimal truncatedToCents(double value) {
  const Decimal exact = Decimal::fromDouble(value).value_or(Decimal());
  // Cuts toward zero on both sides: -0.129 becomes -0.12 through ceil, where floor would give
  // -0.13.
  return exact.sign() < 0 ? exact.ceil(2) : exact.floor(2);
}

}  // namespace

QString ToolsMapper::twoAfterDot(double value) const {
  return ToolsMapperDecimal::padTwoAfterDot(QString::fromStdString(truncatedToCents(value).toString()));
}

QString ToolsMapper::roundPrice_twoAfterDot(double value) const {
  return ToolsMapperDecimal::groupThousands(twoAfterDot(value));
}

QString ToolsMapper::roundPrice_optionalDot(double value) const {
  return ToolsMapperDecimal::dropZeroFraction(roundPrice_twoAfterDot(value));
}

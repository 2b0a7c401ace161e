#pragma once

#include <QString>

// The amount texts of ToolsMapperDecimal for the few figures that arrive as real numbers
// (the loyalty points spent). The value is read through its shortest decimal text, so 0.29
// is the decimal 0.29, and truncated toward zero to two places on those decimal digits.
class ToolsMapper {
 public:
  // Truncated to two places: 0.125 -> "0.12", 0.29 -> "0.29", 5 -> "5.00". Not a finite
  // number counts as 0.
  QString twoAfterDot(double value) const;
  QString roundPrice_twoAfterDot(double value) const;
  QString roundPrice_optionalDot(double value) const;
};

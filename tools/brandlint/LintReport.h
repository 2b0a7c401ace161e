#pragma once

#include "support/libs/json/JsonReader.h"
#include "tools/brandlint/LintFinding.h"

#include <iosfwd>
#include <vector>

// The lint's findings as a table for people and as JSON for tools; both list the same rows.
class LintReport {
 public:
  // One row per finding: state, preset, theme, size, widget, text, colours, ratio, verdict
  // (with the check and why). Passing texts are left out unless all is set.
  static void printTable(std::ostream& out, const std::vector<LintFinding>& findings, bool all);
  static Json toJson(const std::vector<LintFinding>& findings, bool all);
  static Json toJson(const LintFinding& finding);
  // "3 errors, 5 warnings in 120 renders"
  static QString summary(const std::vector<LintFinding>& findings, int renders);
  static int count(const std::vector<LintFinding>& findings, LintVerdict verdict);
  // "#FFDC60 on #FF6060", or "-" where the finding has no colours.
  static QString colours(const LintFinding& finding);
  // "2.21", or "-".
  static QString ratio(const LintFinding& finding);
  // "error: contrast, 28 px bold, 2.10:1, needs 3:1", "warning: contrast, 23 px, 6.24:1, below AAA 7:1"
  static QString verdict(const LintFinding& finding);
};

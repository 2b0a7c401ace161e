/*
 * Turns findings into table text, JSON and a one-line tally. Both lists pass each finding through
 * shown(), so a change of the filter there reaches table and JSON alike. The table shortens long
 * texts and puts a dash where a value does not apply, while the JSON carries the full text and
 * null. Nothing here keeps state, and findings stay in the order given.
 */
#include "tools/brandlint/LintReport.h"

#include <QStringList>
#include <algorithm>
#include <cmath>
#include <ostream>

namespace {

constexpr qsizetype maxTextWidth = 40;

// Keeps a cell on one line and at most 40 characters wide: a text of 50 gives its first 39 and an
// ellipsis, one of 40 stays whole.
QString shortText(QString text) {
  text.replace(u'\n', u' ');
  return text.size() > maxTextWidth ? text.left(maxTextWidth - 1) + QChar(0x2026) : text;
}

QStringList row(const LintFinding& f) {
  return {f.render.state, f.render.preset, f.render.theme, f.render.size, f.widget, shortText(f.text),
          LintReport::colours(f), LintReport::ratio(f), LintReport::verdict(f)};
}

bool shown(const LintFinding& finding, bool all) {
  return all || finding.verdict != LintVerdict::ok;
}

}  // namespace

QString LintReport::colours(const LintFinding& f) {
  if (!f.colour.isValid() || !f.background.isValid()) return QStringLiteral("-");
  return f.colour.name().toUpper() + QStringLiteral(" on ") + f.background.name().toUpper();
}

QString LintReport::ratio(const LintFinding& f) {
  return f.ratio > 0 ? QString::number(f.ratio, 'f', 2) : QStringLiteral("-");
}

QString LintReport::verdict(const LintFinding& f) {
  return LintFinding::verdictName(f.verdict) + QStringLiteral(": ") + f.check + (f.note.isEmpty() ? QString() : QStringLiteral(", ") + f.note);
}

void LintReport::printTable(std::ostream& out, const std::vector<LintFinding>& findings, bool all) {
  const QStringList header{"state", "preset", "theme", "size", "widget", "text", "colours", "ratio", "verdict"};
  std::vector<QStringList> rows{header};
  for (const LintFinding& f : findings)
    if (shown(f, all)) rows.push_back(row(f));
  // The header is the first row, so no column gets narrower than its title. Each row must have as
  // many cells as the header, since widths has one slot per title.
  std::vector<qsizetype> widths(header.size(), 0);
  for (const QStringList& r : rows)
    for (qsizetype i = 0; i < r.size(); ++i) widths[static_cast<std::size_t>(i)] = std::max(widths[static_cast<std::size_t>(i)], r[i].size());
  for (const QStringList& r : rows) {
    QString line;
    // Two spaces part the columns: under ratio, 5 wide, 2.21 is padded to 7. The last cell is left
    // unpadded.
    for (qsizetype i = 0; i < r.size(); ++i)
      line += i + 1 < r.size() ? r[i].leftJustified(widths[static_cast<std::size_t>(i)] + 2) : r[i];
    out << line.toStdString() << '\n';
  }
}

Json LintReport::toJson(const LintFinding& f) {
  Json row{{"state", f.render.state.toStdString()}, {"preset", f.render.preset.toStdString()},
           {"theme", f.render.theme.toStdString()}, {"size", f.render.size.toStdString()},
           {"picture", f.render.fileName().toStdString()}, {"check", f.check.toStdString()},
           {"widget", f.widget.toStdString()},           {"text", f.text.toStdString()},
           {"verdict", LintFinding::verdictName(f.verdict).toStdString()}, {"note", f.note.toStdString()}};
  row["colour"] = f.colour.isValid() ? Json(f.colour.name().toUpper().toStdString()) : Json(nullptr);
  row["background"] = f.background.isValid() ? Json(f.background.name().toUpper().toStdString()) : Json(nullptr);
  // Rounded to two decimals as in the table: 2.2064 times 100 is 220.64, which rounds to 221 and
  // gives 2.21.
  row["ratio"] = f.ratio > 0 ? Json(std::round(f.ratio * 100) / 100) : Json(nullptr);
  return row;
}

Json LintReport::toJson(const std::vector<LintFinding>& findings, bool all) {
  Json rows = Json::array();
  for (const LintFinding& f : findings)
    if (shown(f, all)) rows.push_back(toJson(f));
  return rows;
}

int LintReport::count(const std::vector<LintFinding>& findings, LintVerdict verdict) {
  return static_cast<int>(std::count_if(findings.begin(), findings.end(), [verdict](const LintFinding& f) { return f.verdict == verdict; }));
}

// The number of renders comes from the caller, as a render without findings leaves no trace in the
// list.
QString LintReport::summary(const std::vector<LintFinding>& findings, int renders) {
  return QStringLiteral("%1 errors, %2 warnings in %3 renders")
      .arg(count(findings, LintVerdict::error))
      .arg(count(findings, LintVerdict::warning))
      .arg(renders);
}

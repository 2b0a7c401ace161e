/*
 * Builds the gallery as one HTML string and leaves saving it to the caller. The distinct sizes and
 * states are collected from the renders first, then each size gets a section, each state a row and
 * each matching render a cell. A cell picks its findings out of the full list by picture file
 * name, so renders and findings must carry the same key. Texts from outside are escaped where they
 * enter the markup.
 */
#include "tools/brandlint/GalleryPage.h"

#include "tools/brandlint/LintReport.h"

#include <QStringList>
#include <QUrl>

namespace {

const char* kStyle = R"(body{font-family:sans-serif;margin:16px;background:#f4f4f4;color:#111}
h2{margin-top:32px}h3{margin:20px 0 8px}
.row{display:flex;gap:16px;overflow-x:auto;padding-bottom:8px}
.cell{display:flex;gap:8px;background:#fff;border:1px solid #ccc;padding:8px;flex:none}
.cell.bad{border:3px solid #c00}
.cell img{width:420px;height:auto;border:1px solid #999}
.cell table{font-size:11px;border-collapse:collapse;max-width:520px}
.cell details{font-size:11px;margin-top:6px;max-width:520px}.cell summary{cursor:pointer;color:#060}
.passing{color:#444}
.cell td,.cell th{border-bottom:1px solid #ddd;padding:2px 4px;text-align:left;vertical-align:top}
tr.error{background:#fdd;font-weight:bold}tr.warning{background:#ffe9b3}
.swatch{display:inline-block;width:10px;height:10px;border:1px solid #000;margin-right:2px}
.caption{font-weight:bold;margin-bottom:4px})";

QString esc(const QString& text) {
  return text.toHtmlEscaped();
}

QString swatches(const LintFinding& f) {
  // Findings that are not about contrast carry no colours and get a dash.
  if (!f.colour.isValid() || !f.background.isValid()) return QStringLiteral("-");
  auto swatch = [](const QColor& c) { return QStringLiteral("<span class=\"swatch\" style=\"background:%1\"></span>").arg(c.name()); };
  return swatch(f.colour) + swatch(f.background) + esc(LintReport::colours(f));
}

QString table(const std::vector<const LintFinding*>& rows) {
  QString html = QStringLiteral("<table><tr><th>widget</th><th>text</th><th>colours</th><th>ratio</th><th>verdict</th></tr>");
  // The verdict's name becomes the row's CSS class, so it must match tr.error and tr.warning in
  // the style. Text is cut to 60 characters before escaping, as a later cut could split an entity
  // such as &amp;. All values go into one arg() call, which fills the places in a single pass: a
  // "%2" inside a text stays as it is.
  for (const LintFinding* f : rows)
    html += QStringLiteral("<tr class=\"%1\"><td>%2</td><td>%3</td><td>%4</td><td>%5</td><td>%6</td></tr>")
                .arg(LintFinding::verdictName(f->verdict), esc(f->widget), esc(f->text.left(60)), swatches(*f), LintReport::ratio(*f),
                     esc(LintReport::verdict(*f)));
  return html + QStringLiteral("</table>");
}

// The rows that passed, folded: one line each with the text and its ratio.
QString passing(const std::vector<const LintFinding*>& rows) {
  if (rows.empty()) return {};
  QStringList lines;
  for (const LintFinding* f : rows) lines << esc(f->text.left(40)) + QStringLiteral(" ") + LintReport::ratio(*f);
  // The count goes in first because a number cannot contain a place marker; the texts can, so they
  // are filled in last.
  return QStringLiteral("<details><summary>%1 passing</summary><div class=\"passing\">%2</div></details>")
      .arg(rows.size())
      .arg(lines.join(QStringLiteral(" · ")));
}

QString cell(const GalleryPage::Render& render, const std::vector<LintFinding>& findings) {
  // Findings first, errors before warnings; what passed is folded away.
  std::vector<const LintFinding*> errors, warnings, passed;
  for (const LintFinding& f : findings) {
    // The file name joins state, preset, theme and size, so equal names mean the same render.
    if (f.render.fileName() != render.key.fileName()) continue;
    (f.verdict == LintVerdict::error ? errors : f.verdict == LintVerdict::warning ? warnings : passed).push_back(&f);
  }
  const bool bad = !errors.empty();
  // The rows point into the caller's findings, which outlive the cell; nothing is copied but the
  // pointers.
  std::vector<const LintFinding*> rows = errors;
  rows.insert(rows.end(), warnings.begin(), warnings.end());
  // Encoded for use as a relative link: a space becomes %20. The single-call arg() below keeps
  // such a sequence from being taken for a place marker.
  const QString file = QString::fromUtf8(QUrl::toPercentEncoding(render.key.fileName()));
  const QString picture = render.drawn ? QStringLiteral("<a href=\"%1\"><img src=\"%1\" alt=\"%2\"></a>").arg(file, esc(render.key.fileName()))
                                       : QStringLiteral("<p>not drawn</p>");
  return QStringLiteral("<div class=\"cell%1\"><div><div class=\"caption\">%2 %3</div>%4</div><div>%5%6</div></div>")
      .arg(bad ? QStringLiteral(" bad") : QString(), esc(render.key.preset), esc(render.key.theme), picture,
           rows.empty() ? QStringLiteral("<p>no findings</p>") : table(rows), passing(passed));
}

template <typename T>
void addOnce(QStringList& list, const T& value) {
  // Keeps the order of first appearance, which sets the order of sections and rows on the page.
  if (!list.contains(value)) list << value;
}

}  // namespace

QString GalleryPage::html(const QString& brand, const std::vector<Render>& renders, const std::vector<LintFinding>& findings) {
  QStringList sizes, states;
  for (const Render& r : renders) {
    addOnce(sizes, r.key.size);
    addOnce(states, r.key.state);
  }
  QString html = QStringLiteral("<!DOCTYPE html>\n<html><head><meta charset=\"utf-8\"><title>%1</title><style>%2</style></head><body>\n")
                     .arg(esc(brand), QString::fromLatin1(kStyle));
  html += QStringLiteral("<h1>%1</h1><p>%2. Errors are outlined in red.</p>\n")
              .arg(esc(brand), esc(LintReport::summary(findings, static_cast<int>(renders.size()))));
  for (const QString& size : sizes) {
    html += QStringLiteral("<h2>%1</h2>\n").arg(esc(size));
    // States are gathered over all sizes, so one that was not rendered at this size still gets its
    // heading, with an empty row.
    for (const QString& state : states) {
      html += QStringLiteral("<h3>%1</h3><div class=\"row\">\n").arg(esc(state));
      for (const Render& r : renders)
        if (r.key.size == size && r.key.state == state) html += cell(r, findings) + u'\n';
      html += QStringLiteral("</div>\n");
    }
  }
  return html + QStringLiteral("</body></html>\n");
}

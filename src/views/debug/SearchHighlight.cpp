#include "views/debug/SearchHighlight.h"

#include "views/looks/DebugLook.h"

#include <QRegularExpression>

namespace {

// Styled text collapses white space as HTML does: line breaks become <br>, and runs of
// blanks (the indentation of a pretty-printed body) non-breaking spaces.
QString escaped(const QString& text) {
  static const QRegularExpression blanks(QStringLiteral(" {2,}"));
  QString out = text.toHtmlEscaped();
  out.replace(u'\n', QStringLiteral("<br>"));
  QString kept;
  qsizetype from = 0;
  for (auto it = blanks.globalMatch(out); it.hasNext();) {
    const QRegularExpressionMatch run = it.next();
    kept += out.mid(from, run.capturedStart() - from) + QStringLiteral("&nbsp;").repeated(run.capturedLength());
    from = run.capturedEnd();
  }
  return kept + out.mid(from);
}

}  // namespace

QString SearchHighlight::html(const QString& text, const QString& search) {
  if (search.isEmpty()) return escaped(text);
  const QString open = QStringLiteral("<font color=\"%1\">").arg(DebugLook::red().name());
  QString out;
  qsizetype from = 0;
  while (true) {
    const qsizetype at = text.indexOf(search, from, Qt::CaseInsensitive);
    if (at < 0) break;
    out += escaped(text.mid(from, at - from)) + open + escaped(text.mid(at, search.size())) + QStringLiteral("</font>");
    from = at + search.size();
  }
  return out + escaped(text.mid(from));
}

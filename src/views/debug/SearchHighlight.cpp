#include "views/debug/SearchHighlight.h"

#include "views/debug/DebugStyle.h"

namespace {

QString escaped(const QString& text) {
  QString out = text.toHtmlEscaped();
  out.replace(u'\n', QStringLiteral("<br>"));
  return out;
}

}  // namespace

QString SearchHighlight::html(const QString& text, const QString& search) {
  if (search.isEmpty()) return escaped(text);
  const QString open = QStringLiteral("<font color=\"%1\">").arg(DebugStyle::red().name());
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

#include "tools/cli/SceneItems.h"

#include <QColor>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QUrl>
#include <algorithm>

namespace {

bool isNamedWidget(const QString& name) {
  return name.startsWith(u"Widget") || name.startsWith(u"Dialog") || name.startsWith(u"Screen");
}

QString kindOf(const QQuickItem& item) {
  if (isNamedWidget(item.objectName())) return QStringLiteral("widget");
  if (item.property("codeData").isValid()) return QStringLiteral("code");
  // By inheritance: an inline component or a QML type whose root is a Text has a class name
  // of its own.
  if (item.inherits("QQuickText") || item.inherits("QQuickTextInput") || item.inherits("QQuickTextEdit"))
    return QStringLiteral("text");
  if (item.inherits("QQuickImage")) return QStringLiteral("image");
  // The one-colour vector icons (TintedIcon) name their asset.
  if (item.inherits("QQuickPaintedItem") && item.property("asset").isValid()) return QStringLiteral("icon");
  return {};
}

QString plainText(const QQuickItem& item) {
  const QString text = item.property("text").toString();
  const int format = item.property("textFormat").toInt();
  // Text.PlainText is 0, RichText 1, AutoText 2 (rich when it looks like markup), MarkdownText 3,
  // StyledText 4. A plain text keeps its characters (no-break spaces included).
  const bool rich = format == 1 || format == 3 || format == 4 || (format == 2 && Qt::mightBeRichText(text));
  return rich ? QTextDocumentFragment::fromHtml(text).toPlainText() : text;
}

struct Found {
  Json json;
  int y = 0;
  int x = 0;
};

void walk(QQuickItem* item, const QString& widget, const QRectF& window, double dpr, std::vector<Found>& found) {
  if (!item || !item->isVisible() || item->opacity() <= 0.0) return;
  QString enclosing = widget;
  const QString kind = kindOf(*item);
  const QRectF rect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  const bool inside = rect.width() > 0 && rect.height() > 0 && rect.intersects(window);
  if (!kind.isEmpty() && inside) {
    Json entry = Json::object();
    entry["kind"] = kind.toStdString();
    entry["name"] = (kind == u"widget" ? item->objectName() : widget).toStdString();
    if (kind == u"text") {
      entry["text"] = plainText(*item).toStdString();
    } else if (kind == u"image") {
      entry["source"] = item->property("source").toUrl().toString().toStdString();
    } else if (kind == u"icon") {
      entry["source"] = item->property("asset").toString().toStdString();
    } else if (kind == u"code") {
      entry["data"] = item->property("codeData").toString().toStdString();
    }
    const int x = qRound(rect.x() * dpr), y = qRound(rect.y() * dpr);
    entry["x"] = x;
    entry["y"] = y;
    entry["w"] = qRound(rect.width() * dpr);
    entry["h"] = qRound(rect.height() * dpr);
    if (kind == u"text") {
      entry["color"] = item->property("color").value<QColor>().name().toStdString();
      // Elided or cut to its maximum line count: the guest does not see all of it.
      if (item->property("truncated").toBool()) entry["truncated"] = true;
      // Wider than its box (a word too long to wrap): drawn past the box, or cut by a clip.
      const QVariant content = item->property("contentWidth");
      if (content.isValid() && content.toDouble() > item->width() + 0.5) entry["overflows"] = true;
    }
    found.push_back({std::move(entry), y, x});
  }
  if (isNamedWidget(item->objectName())) enclosing = item->objectName();
  for (QQuickItem* child : item->childItems()) walk(child, enclosing, window, dpr, found);
}

void findLoading(QQuickItem* item, bool& loading) {
  if (!item || loading) return;
  const QVariant status = item->property("status");
  // Image.Loading is 2.
  if (status.isValid() && item->inherits("QQuickImage") && status.toInt() == 2)
    loading = true;
  for (QQuickItem* child : item->childItems()) findLoading(child, loading);
}

}  // namespace

Json SceneItems::collect(QQuickWindow& window, double devicePixelRatio) {
  std::vector<Found> found;
  const QRectF bounds(0, 0, window.width(), window.height());
  walk(window.contentItem(), QString(), bounds, devicePixelRatio, found);
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  Json items = Json::array();
  for (Found& entry : found) items.push_back(std::move(entry.json));
  return items;
}

bool SceneItems::isSettled(QQuickWindow& window) {
  bool loading = false;
  findLoading(window.contentItem(), loading);
  return !loading;
}

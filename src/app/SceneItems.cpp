#include "app/SceneItems.h"

#include <QColor>
#include <QFontInfo>
#include <QQuickItem>
#include <QQuickWindow>
#include <QTextDocument>
#include <QTextDocumentFragment>
#include <QTextLayout>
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

// Dialogs and notices drawn over the screen: what lies under them is covered.
bool isLayer(const QString& name) {
  return name.startsWith(u"Dialog") || name == u"WidgetAlert" || name == u"WidgetGeneralDialog";
}

// Where the glyphs are inside the text's box: the content's size placed by the alignment
// and the padding, in item coordinates.
QRectF glyphBox(const QQuickItem& item) {
  const double contentW = item.property("contentWidth").toDouble();
  const double contentH = item.property("contentHeight").toDouble();
  const double left = item.property("leftPadding").toDouble(), right = item.property("rightPadding").toDouble();
  const double top = item.property("topPadding").toDouble(), bottom = item.property("bottomPadding").toDouble();
  const double innerW = item.width() - left - right, innerH = item.height() - top - bottom;
  const int horizontal = item.property("effectiveHorizontalAlignment").isValid()
                             ? item.property("effectiveHorizontalAlignment").toInt()
                             : item.property("horizontalAlignment").toInt();
  const int vertical = item.property("verticalAlignment").toInt();
  double x = left, y = top;
  if (horizontal & Qt::AlignRight) x += innerW - contentW;
  else if (horizontal & Qt::AlignHCenter) x += (innerW - contentW) / 2;
  if (vertical & Qt::AlignBottom) y += innerH - contentH;
  else if (vertical & Qt::AlignVCenter) y += (innerH - contentH) / 2;
  return QRectF(x, y, std::min(contentW, item.width()), std::min(contentH, item.height())).intersected(QRectF(0, 0, item.width(), item.height()));
}

// How wide (or, for a text fitted by its height, how tall) the text lays out at that pixel
// size, laid out as Qt Quick lays out a plain text.
double laidOutExtent(const QQuickItem& item, const QString& text, QFont font, int pixelSize, bool byHeight) {
  font.setPixelSize(pixelSize);
  QTextLayout layout(QString(text).replace(u'\n', QChar::LineSeparator), font);
  QTextOption option;
  // Text.QtRendering (0) lays out with the fonts' design metrics.
  option.setUseDesignMetrics(item.property("renderType").toInt() == 0);
  const int wrapMode = item.property("wrapMode").toInt();  // Text.NoWrap is 0
  option.setWrapMode(wrapMode == 0 ? QTextOption::NoWrap : QTextOption::WrapMode(wrapMode));
  layout.setTextOption(option);
  const double width = wrapMode == 0 ? 1e9 : item.width() - item.property("leftPadding").toDouble() - item.property("rightPadding").toDouble();
  const int maxLines = item.property("maximumLineCount").toInt();
  double natural = 0, height = 0;
  layout.beginLayout();
  for (int lines = 0; maxLines <= 0 || lines < maxLines; ++lines) {
    QTextLine line = layout.createLine();
    if (!line.isValid()) break;
    line.setLineWidth(width);
    natural = std::max(natural, line.naturalTextWidth());
    height += line.height();
  }
  layout.endLayout();
  return byHeight ? height : natural;
}

// The pixel size a text is drawn at: its font's own, unless it shrinks to its box
// (fontSizeMode), then the largest size whose layout is no larger than what the item laid out.
int drawnPixelSize(const QQuickItem& item, const QFont& font, int asked) {
  const int mode = item.property("fontSizeMode").toInt();  // Text.FixedSize 0, HorizontalFit 1, VerticalFit 2, Fit 3
  if (mode == 0 || asked <= 1) return asked;
  const int smallest = std::clamp(item.property("minimumPixelSize").toInt(), 1, asked);
  // Cut although it may shrink: it did not fit at the smallest size either.
  if (item.property("truncated").toBool()) return smallest;
  const bool byHeight = mode == 2;
  const double drawn = item.property(byHeight ? "contentHeight" : "contentWidth").toDouble() + 0.5;
  const QString text = plainText(item);
  int low = smallest, high = asked;
  while (low < high) {
    const int middle = (low + high + 1) / 2;
    if (laidOutExtent(item, text, font, middle, byHeight) <= drawn) low = middle;
    else high = middle - 1;
  }
  return low;
}

// The font the text asked for and the one the font database gave it; the sizes in the
// window's own pixels.
void describeFont(const QQuickItem& item, Json& entry) {
  const QFont font = item.property("font").value<QFont>();
  const QFontInfo used(font);
  entry["font"] = font.family().toStdString();
  entry["fontUsed"] = used.family().toStdString();
  entry["px"] = used.pixelSize();
  entry["pxDrawn"] = drawnPixelSize(item, font, used.pixelSize());
  entry["bold"] = used.weight() >= QFont::Bold;
}

Json rectJson(const QRectF& rect, double dpr) {
  return Json::array({qRound(rect.x() * dpr), qRound(rect.y() * dpr), qRound(rect.width() * dpr), qRound(rect.height() * dpr)});
}

struct Found {
  Json json;
  int y = 0;
  int x = 0;
};

// The walk's inherited state: the enclosing named widget, the dialog it lies in and the
// opacity the item is drawn with.
struct Enclosing {
  QString widget;
  QString layer;
  double opacity = 1.0;
  QRectF clip;  // what the clipping ancestors leave visible, in the scene
  bool disabled = false;
};

// Disabled by Qt's own flag, or by the designed controls' isEnabled (they stay enabled for
// Qt so that a tap on them can still be answered).
bool isDisabled(const QQuickItem& item) {
  const QVariant designed = item.property("isEnabled");
  return !item.isEnabled() || (designed.isValid() && !designed.toBool());
}

void walk(QQuickItem* item, Enclosing outer, const QRectF& window, double dpr, std::vector<Found>& found) {
  if (!item || !item->isVisible() || item->opacity() <= 0.0) return;
  const QString& widget = outer.widget;
  Enclosing enclosing = outer;
  enclosing.opacity *= item->opacity();
  const QRectF sceneRect = item->mapRectToScene(QRectF(0, 0, item->width(), item->height()));
  if (item->clip()) enclosing.clip = enclosing.clip.intersected(sceneRect);
  enclosing.disabled = enclosing.disabled || isDisabled(*item);
  if (enclosing.layer.isEmpty() && isLayer(item->objectName())) enclosing.layer = item->objectName();
  const QString kind = kindOf(*item);
  const QRectF& rect = sceneRect;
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
      if (item->property("truncated").toBool()) {
        entry["truncated"] = true;
        // Text.ElideNone is Qt::ElideNone: cut to its lines without an ellipsis.
        if (item->property("elide").toInt() != Qt::ElideNone) entry["elided"] = true;
      }
      // Wider than its box (a word too long to wrap): drawn past the box, or cut by a clip.
      const QVariant content = item->property("contentWidth");
      if (content.isValid() && content.toDouble() > item->width() + 0.5) entry["overflows"] = true;
      describeFont(*item, entry);
      entry["glyphs"] = rectJson(item->mapRectToScene(glyphBox(*item)).intersected(outer.clip), dpr);
    }
    // Image.Error is 3: the picture did not load.
    if (kind == u"image" && item->property("status").toInt() == 3) entry["failed"] = true;
    if (enclosing.opacity < 0.999) entry["opacity"] = enclosing.opacity;
    // Scrolled out of a list or cut away by another clipping ancestor: listed, not seen.
    if (!rect.intersects(outer.clip)) entry["clipped"] = true;
    // An inactive control need not stand out.
    if (enclosing.disabled) entry["disabled"] = true;
    if (!enclosing.layer.isEmpty()) entry["layer"] = enclosing.layer.toStdString();
    found.push_back({std::move(entry), y, x});
  }
  if (isNamedWidget(item->objectName())) enclosing.widget = item->objectName();
  for (QQuickItem* child : item->childItems()) walk(child, enclosing, window, dpr, found);
}

void findLoading(QQuickItem* item, QStringList& loading) {
  if (!item) return;
  // Image.Loading is 2; a picture that shows itself once it is ready is hidden until then.
  if (item->inherits("QQuickImage") && item->property("status").toInt() == 2)
    loading << item->property("source").toUrl().toString();
  for (QQuickItem* child : item->childItems()) findLoading(child, loading);
}

}  // namespace

Json SceneItems::collect(QQuickWindow& window, double devicePixelRatio) {
  std::vector<Found> found;
  const QRectF bounds(0, 0, window.width(), window.height());
  walk(window.contentItem(), Enclosing{QString(), QString(), 1.0, bounds, false}, bounds, devicePixelRatio, found);
  std::stable_sort(found.begin(), found.end(), [](const Found& a, const Found& b) { return a.y != b.y ? a.y < b.y : a.x < b.x; });
  Json items = Json::array();
  for (Found& entry : found) items.push_back(std::move(entry.json));
  return items;
}

QStringList SceneItems::loadingPictures(QQuickWindow& window) {
  QStringList loading;
  findLoading(window.contentItem(), loading);
  return loading;
}

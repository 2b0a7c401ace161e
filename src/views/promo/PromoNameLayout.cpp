/*
 * Lays out a promotion name as coloured text pieces and highlight boxes at fixed positions. A
 * changed input or look marks a pass as pending and posts it to the event loop, so a burst of
 * changes costs one pass. The pass joins the name's spans into one plain text, fits a pixel size,
 * breaks the text into lines and cuts the colour runs at the line ends. Results are emptied first
 * and announced by laidOut, also when there is nothing to lay out.
 */
#include "views/promo/PromoNameLayout.h"

#include "branding/tools/ToolsRichText.h"
#include "views/common/TextFit.h"

#include <QFontInfo>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

// Half-open range [start, end) in plainText_, so one run's end is the next run's start. A
// highlight with alpha 0 means no box.
struct Run {
  int start;
  int end;
  QColor color;
  QColor highlight;
};

QVariantMap piece(double x, double y, const QString& text, const QColor& color) {
  return {{QStringLiteral("x"), x}, {QStringLiteral("y"), y}, {QStringLiteral("text"), text}, {QStringLiteral("color"), color}};
}

QVariantMap box(const QRectF& rect, const QColor& color) {
  return {{QStringLiteral("x"), rect.x()},
          {QStringLiteral("y"), rect.y()},
          {QStringLiteral("w"), rect.width()},
          {QStringLiteral("h"), rect.height()},
          {QStringLiteral("color"), color}};
}

}  // namespace

PromoNameLayout::PromoNameLayout(QObject* parent) : QObject(parent), gate_(this, [this] { relayoutLater(); }) {}

template <class T>
void PromoNameLayout::set(T& field, const T& value) {
  if (field == value) return;
  field = value;
  emit inputChanged();
  schedule();
}

void PromoNameLayout::setLook(PromoLook* look) {
  if (look == look_) return;
  disconnect(lookConnection_);
  look_ = look;
  if (look_) lookConnection_ = connect(look_, &PromoLook::changed, this, &PromoNameLayout::schedule);
  emit inputChanged();
  schedule();
}

void PromoNameLayout::setName(const QString& name) { set(name_, name); }
void PromoNameLayout::setMaxLines(int lines) { set(maxLines_, lines); }
void PromoNameLayout::setAvailableWidth(double width) { set(width_, width); }
void PromoNameLayout::setAvailableHeight(double height) { set(height_, height); }
void PromoNameLayout::setBaseFont(const QFont& font) { set(baseFont_, font); }
void PromoNameLayout::setBaseLineHeight(double height) { set(baseLineHeight_, height); }
void PromoNameLayout::setBaseColor(const QColor& color) { set(baseColor_, color); }
void PromoNameLayout::setUpperCase(bool upperCase) { set(upperCase_, upperCase); }
void PromoNameLayout::setCentered(bool centered) { set(centered_, centered); }
void PromoNameLayout::setShrinkLongName(bool shrink) { set(shrinkLongName_, shrink); }

void PromoNameLayout::schedule() {
  if (scheduled_) return;
  scheduled_ = true;
  relayoutLater();
}

void PromoNameLayout::relayoutLater() {
  // The flag stays set when the gate is closed, and the gate's callback from the constructor posts
  // the pass again. A timer that finds the flag cleared, say by a direct relayout(), does nothing.
  QTimer::singleShot(0, this, [this] {
    if (scheduled_ && gate_.open()) relayout();
  });
}

QFont PromoNameLayout::font() const {
  QFont font = baseFont_;
  if (pixelSize_ > 0) font.setPixelSize(pixelSize_);
  return font;
}

// Needs a non-null look_, which relayout() checks before it calls this.
bool PromoNameLayout::drawnFontHasTallBox(const QFont& font) const {
  const QString family = look_->nameTallLineBoxFamily();
  if (family.isEmpty()) return false;
  // The preset names the font; the glass draws it only when it is installed.
  return QFontInfo(font).family().compare(family, Qt::CaseInsensitive) == 0;
}

void PromoNameLayout::relayout() {
  scheduled_ = false;
  pieces_.clear();
  boxes_.clear();
  plainText_.clear();
  pixelSize_ = 0;
  contentHeight_ = 0;
  if (name_.isEmpty() || width_ <= 0 || !look_) {
    emit laidOut();
    return;
  }

  const std::vector<TextItem> items = ToolsRichText::nameTextItems(name_, maxLines_);
  const std::vector<TextSpan> spans = ToolsRichText::buildSpans(items, baseColor_, look_->nameCode(), upperCase_);
  std::vector<Run> runs;
  // Span i takes its highlight from item i, so both lists must run in the same order.
  for (std::size_t i = 0; i < spans.size(); ++i) {
    const int start = static_cast<int>(plainText_.size());
    plainText_ += spans[i].text;
    runs.push_back(Run{start, static_cast<int>(plainText_.size()), spans[i].color, look_->nameHighlight(items[i].type)});
  }

  int baseSize = baseFont_.pixelSize() > 0 ? baseFont_.pixelSize() : 60;
  // The raw name is counted, before it is split into items: at 9 characters a base of 60 becomes
  // 58, and the fit below gets the bounds 29 and 58.
  if (shrinkLongName_ && name_.size() > 8) baseSize = std::max(2, baseSize - 2);
  // The ratio uses the unshrunk font size: a line height of 72 at 60 px gives 1.2, for a shrunk
  // name too.
  const double heightFactor =
      baseLineHeight_ > 0 && baseFont_.pixelSize() > 0 ? baseLineHeight_ / baseFont_.pixelSize() : 0;
  pixelSize_ = TextFit::fitPixelSize(plainText_, baseFont_, width_, height_, maxLines_, baseSize / 2, baseSize, heightFactor);

  const TextFit::Layout layout = TextFit::layout(plainText_, font(), width_, heightFactor, true);
  // A limit of 0 or less means no limit; otherwise lines past it get neither pieces nor boxes and
  // add no height.
  const std::size_t shown = maxLines_ > 0 ? std::min<std::size_t>(layout.lines.size(), maxLines_) : layout.lines.size();
  // The text sits in the middle of its line box, as the line height spreads evenly.
  const double textOffset = (layout.lineHeight - (layout.ascent + layout.descent)) / 2;
  const bool tallBox = drawnFontHasTallBox(font());
  contentHeight_ = layout.lineHeight * static_cast<double>(shown);
  for (std::size_t l = 0; l < shown; ++l) {
    const TextFit::Line& line = layout.lines[l];
    // A line of 300 in a width of 400 starts at 50; a line wider than the box starts at 0 instead
    // of left of it.
    const double indent = centered_ ? std::max(0.0, (width_ - line.naturalWidth) / 2) : 0;
    const int lineEnd = line.start + line.length;
    // The position may equal lineEnd, so cursors needs one entry more than the line has
    // characters.
    const auto xAt = [&](int position) { return indent + line.cursors[static_cast<std::size_t>(position - line.start)]; };
    for (const Run& run : runs) {
      // A run from 5 to 20 on a line from 12 to 30 gives the part from 12 to 20; a run that misses
      // the line gives from >= to.
      const int from = std::max(run.start, line.start);
      int to = std::min(run.end, lineEnd);
      if (from >= to) continue;
      QString text = plainText_.mid(from, to - from);
      // A forced break ends the line; it is not drawn.
      while (!text.isEmpty() && (text.back() == u'\n')) text.chop(1);
      if (run.highlight.alpha() > 0) {
        // The box hugs the glyphs of the font actually drawn: the two named fonts have a
        // tall line box of their own (shift 11 down, 18 shorter); any other font, a
        // fallback included, is boxed from its own ascent and descent.
        QRectF rect(xAt(from) - 6, line.top, xAt(to) - xAt(from) + 12, layout.lineHeight);
        // For a line at top 0 with height 72 the tall box runs from 11 to 65, which is 54 high.
        if (tallBox)
          rect.adjust(0, 11, 0, 11 - 18);
        else
          rect = QRectF(rect.x(), line.top + textOffset, rect.width(), layout.ascent + layout.descent);
        boxes_.append(box(rect, run.highlight));
      }
      if (!text.trimmed().isEmpty())
        pieces_.append(piece(xAt(from), line.top + textOffset, text, look_->nameTextOnHighlight(run.color, run.highlight, pixelSize_)));
    }
  }
  emit laidOut();
}

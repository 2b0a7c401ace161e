/*
 * Measures wrapped text with QTextLayout and searches for a font size that fits a box. layout()
 * breaks the text at a width and stacks the lines at one uniform pitch; fitPixelSize() calls it
 * for each size it tries, so each try costs a full layout. Nothing is kept between calls.
 */
#include "views/common/TextFit.h"

#include <QFontMetricsF>
#include <QTextLayout>
#include <algorithm>

namespace {

QString forLayout(QString text) {
  // QTextLayout breaks lines at the line separator, not at '\n'; same length, same positions.
  return text.replace(u'\n', QChar::LineSeparator);
}

void runLayout(QTextLayout& textLayout, double width) {
  QTextOption option;
  option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
  textLayout.setTextOption(option);
  textLayout.setCacheEnabled(true);
  textLayout.beginLayout();
  // A zero or negative width is laid out as one pixel wide.
  for (QTextLine line = textLayout.createLine(); line.isValid(); line = textLayout.createLine())
    line.setLineWidth(std::max(1.0, width));
  textLayout.endLayout();
}

}  // namespace

namespace TextFit {

Layout layout(const QString& text, const QFont& font, double width, double heightFactor, bool withCursors) {
  QTextLayout textLayout(forLayout(text), font);
  runLayout(textLayout, width);
  const QFontMetricsF metrics(font);
  Layout result;
  result.ascent = metrics.ascent();
  result.descent = metrics.descent();
  // pixelSize() is -1 for a font set in points, so the point size is used then. At 20 pixels and a
  // factor of 1.5 the pitch is 30.
  const double size = font.pixelSize() > 0 ? font.pixelSize() : font.pointSizeF();
  result.lineHeight = heightFactor > 0 ? size * heightFactor : metrics.height();
  for (int i = 0; i < textLayout.lineCount(); ++i) {
    const QTextLine line = textLayout.lineAt(i);
    Line placed{line.textStart(), line.textLength(), result.lineHeight * i, line.naturalTextWidth(), {}};
    if (withCursors) {
      placed.cursors.reserve(static_cast<std::size_t>(line.textLength()) + 1);
      // One more entry than characters: the last is the x after the line's final character.
      for (int p = line.textStart(); p <= line.textStart() + line.textLength(); ++p) placed.cursors.push_back(line.cursorToX(p));
    }
    result.lines.push_back(std::move(placed));
  }
  return result;
}

int fitPixelSize(const QString& text, QFont font, double width, double height, int maxLines, int minSize, int maxSize,
                 double heightFactor) {
  minSize = std::max(1, minSize);
  maxSize = std::max(minSize, maxSize);
  const auto fits = [&](int size) {
    // The font parameter is a copy, so the caller's font keeps its size.
    font.setPixelSize(size);
    const Layout laidOut = layout(text, font, width, heightFactor);
    const int lines = static_cast<int>(laidOut.lines.size());
    if (maxLines > 0 && lines > maxLines) return false;
    // Half a pixel of slack absorbs rounding: for a height of 100, 100.4 passes and 100.6 does
    // not.
    if (height > 0 && laidOut.height() > height + 0.5) return false;
    // Even with breaks inside words, a single character can be wider than the line.
    for (const Line& line : laidOut.lines)
      if (line.naturalWidth > width + 0.5) return false;
    return true;
  };
  if (fits(maxSize)) return maxSize;
  int low = minSize, high = maxSize - 1, best = minSize;
  // Relies on smaller sizes fitting whenever a larger one does. From 10 to 40 with 23 the largest
  // that fits: 40 and 24 fail, then 16, 20, 22 and 23 pass, and best ends at 23.
  while (low <= high) {
    const int middle = (low + high) / 2;
    if (fits(middle)) {
      best = middle;
      low = middle + 1;
    } else {
      high = middle - 1;
    }
  }
  return best;
}

}  // namespace TextFit

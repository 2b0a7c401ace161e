#pragma once

#include <QFont>
#include <QRectF>
#include <QString>
#include <vector>

// Text measured the way the views draw it: wrapped at word boundaries (anywhere inside a
// word longer than the line), a forced break at every line break.
namespace TextFit {

struct Line {
  int start = 0;
  int length = 0;
  double top = 0;
  double naturalWidth = 0;
  // x of each position from start to start + length, from the line's left edge.
  std::vector<double> cursors;
};

struct Layout {
  std::vector<Line> lines;
  double lineHeight = 0;  // the pitch of the lines
  double ascent = 0;
  double descent = 0;
  double height() const { return lineHeight * static_cast<double>(lines.size()); }
};

// The layout of the text in the font at the width. A line is heightFactor times the font
// size tall; 0 keeps the font's own line height. withCursors fills Line::cursors.
Layout layout(const QString& text, const QFont& font, double width, double heightFactor, bool withCursors = false);

// The largest whole pixel size from minSize to maxSize at which the text, wrapped at the
// width, keeps to maxLines and to the height (0 or less: no height limit): maxSize first,
// then a binary search. minSize when no size fits.
int fitPixelSize(const QString& text, QFont font, double width, double height, int maxLines, int minSize, int maxSize,
                 double heightFactor);

}  // namespace TextFit

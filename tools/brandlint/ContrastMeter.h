#pragma once

#include <QColor>
#include <QImage>
#include <QRect>

// The contrast of a text as drawn: its colour against the pixels actually behind it.
class ContrastMeter {
 public:
  // The median colour (by luminance) of the box's pixels that are not the text's own: a
  // picture or a tint under the text counts as drawn. When almost every pixel is of the text's
  // colour, the text is its own background and that colour is the answer.
  static QColor backgroundBehind(const QImage& image, const QRect& box, const QColor& text);
  // The colour the guest sees for a text of that colour and opacity over the background.
  static QColor drawnColour(const QColor& text, double opacity, const QColor& background);
  struct Reading {
    QColor text;        // as drawn, opacity applied
    QColor background;  // invalid when the box lies outside the picture
    double ratio = 1.0;
  };
  // The contrast ratio of the text over the background in the picture, 1 to 21.
  static Reading read(const QImage& image, const QRect& box, const QColor& text, double opacity = 1.0);
};

#include "tools/brandlint/ContrastMeter.h"

#include "branding/design/Design.h"

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// Closer than this (in RGB distance) to the text colour: a glyph pixel, or one so like it
// that it does not set the text apart.
constexpr int glyphDistance = 48;
// Fewer background pixels than this share of the box: the text is drawn on its own colour.
constexpr double minimumBackgroundShare = 0.05;

int distance(QRgb a, QRgb b) {
  const int r = qRed(a) - qRed(b), g = qGreen(a) - qGreen(b), bl = qBlue(a) - qBlue(b);
  return static_cast<int>(std::sqrt(r * r + g * g + bl * bl));
}

double luminance(QRgb pixel) {
  return 0.2126 * qRed(pixel) + 0.7152 * qGreen(pixel) + 0.0722 * qBlue(pixel);
}

QRgb medianByLuminance(std::vector<QRgb>& pixels) {
  const auto middle = pixels.begin() + static_cast<std::ptrdiff_t>(pixels.size() / 2);
  std::nth_element(pixels.begin(), middle, pixels.end(), [](QRgb a, QRgb b) { return luminance(a) < luminance(b); });
  return *middle;
}

}  // namespace

QColor ContrastMeter::backgroundBehind(const QImage& image, const QRect& box, const QColor& text) {
  const QRect area = box.intersected(image.rect());
  if (area.isEmpty()) return {};
  const QImage pixels = image.convertToFormat(QImage::Format_RGB32);
  const QRgb glyph = text.rgb();
  std::vector<QRgb> all, behind;
  all.reserve(static_cast<std::size_t>(area.width()) * static_cast<std::size_t>(area.height()));
  for (int y = area.top(); y <= area.bottom(); ++y) {
    const auto* line = reinterpret_cast<const QRgb*>(pixels.constScanLine(y));
    for (int x = area.left(); x <= area.right(); ++x) {
      all.push_back(line[x]);
      if (distance(line[x], glyph) > glyphDistance) behind.push_back(line[x]);
    }
  }
  if (static_cast<double>(behind.size()) < minimumBackgroundShare * static_cast<double>(all.size())) return QColor(medianByLuminance(all));
  return QColor(medianByLuminance(behind));
}

QColor ContrastMeter::drawnColour(const QColor& text, double opacity, const QColor& background) {
  const double alpha = std::clamp(text.alphaF() * opacity, 0.0, 1.0);
  auto mix = [alpha](float front, float back) { return alpha * front + (1.0 - alpha) * back; };
  return QColor::fromRgbF(static_cast<float>(mix(text.redF(), background.redF())), static_cast<float>(mix(text.greenF(), background.greenF())),
                          static_cast<float>(mix(text.blueF(), background.blueF())));
}

ContrastMeter::Reading ContrastMeter::read(const QImage& image, const QRect& box, const QColor& text, double opacity) {
  QColor background = backgroundBehind(image, box, text);
  if (!background.isValid()) return {};
  QColor drawn = drawnColour(text, opacity, background);
  // A see-through text's glyphs are of the blended colour, not of its own.
  if (drawn.rgb() != text.rgb()) {
    background = backgroundBehind(image, box, drawn);
    drawn = drawnColour(text, opacity, background);
  }
  return {drawn, background, Design::contrastRatio(drawn, background)};
}

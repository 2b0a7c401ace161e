/*
 * Builds text styles and turns them into Qt fonts. Both toFont and lineHeightPixels take the size
 * from pixelSize, so the line height follows the size before rounding, minimum included.
 */
#include "branding/models/TextStyle.h"

#include "branding/models/FontFamilies.h"

#include <algorithm>
#include <cmath>

namespace {

// NaN marks an unset value in the style tables; it compares unequal even to itself, so an == test
// would miss it.
std::optional<double> unlessNan(double value) {
  return std::isnan(value) ? std::nullopt : std::optional<double>(value);
}

constexpr double kDefaultSize = 14;

}  // namespace

TextStyle TextStyle::make(const QString& family, double size, double spacing, double height, double weight, double width) {
  TextStyle style;
  style.fontFamily = family;
  style.fontSize = size;
  style.letterSpacing = unlessNan(spacing);
  style.height = height;
  style.weight = unlessNan(weight);
  style.width = unlessNan(width);
  return style;
}

TextStyle TextStyle::scaled(double factor) const {
  TextStyle copy = *this;
  copy.fontSize = fontSize.value_or(kDefaultSize) * factor;
  return copy;
}

QFont TextStyle::toFont(double scale) const {
  QFont font;
  QStringList families = FontFamilies::resolve(fontFamily);
  for (const QString& fallback : fontFamilyFallback)
    for (const QString& resolved : FontFamilies::resolve(fallback))
      if (!families.contains(resolved)) families.append(resolved);
  font.setFamilies(families);
  font.setPixelSize(static_cast<int>(std::lround(pixelSize(scale))));
  // Spacing follows the scale even where the size stops at the minimum: size 14 with spacing 0.42
  // at scale 0.5 is drawn at 12 pixels with spacing 0.21.
  if (letterSpacing) font.setLetterSpacing(QFont::AbsoluteSpacing, *letterSpacing * scale);
  // Qt takes weights from 1 to 1000 and stretches from 1 to 4000, hence the two clamps.
  if (weight) font.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(std::lround(*weight)), 1, 1000)));
  if (width) font.setStretch(std::clamp(static_cast<int>(std::lround(*width)), 1, 4000));
  return font;
}

double TextStyle::pixelSize(double scale) const {
  // A small screen scales the design down; what a guest reads stays legible.
  return std::max(minimumPixelSize, fontSize.value_or(kDefaultSize) * scale);
}

double TextStyle::lineHeightPixels(double scale) const {
  if (!height) return 0;
  return pixelSize(scale) * *height;
}

#pragma once

#include <QFont>
#include <QString>
#include <QStringList>
#include <limits>
#include <optional>

// "-" in the built-in style tables: the value is not set.
inline constexpr double kStyleUnset = std::numeric_limits<double>::quiet_NaN();

// A design text style. letterSpacing is in logical pixels; height is the line height as a
// multiple of the size; weight and width are the "wght" and "wdth" axes.
struct TextStyle {
  QString fontFamily;
  std::optional<double> fontSize;
  std::optional<double> letterSpacing;
  std::optional<double> height;
  std::optional<double> weight;
  std::optional<double> width;
  QStringList fontFamilyFallback{QStringLiteral("Pragmatica")};

  // A built-in style; spacing, weight and width use NaN for "not set".
  static TextStyle make(const QString& family, double size, double spacing, double height, double weight, double width);

  // A copy whose size is scaled; a style without size counts as 14.
  TextStyle scaled(double factor) const;

  // No text is drawn smaller, however far a small screen scales the design down.
  static constexpr double minimumPixelSize = 12;

  // The style as a font: families (resolved through the registered font aliases, then the
  // fallbacks), pixel size (at least the minimum), letter spacing, weight from "wght" and
  // stretch from "wdth".
  QFont toFont(double scale = 1.0) const;
  // The scaled size in pixels, at least the minimum.
  double pixelSize(double scale = 1.0) const;
  // Line height in pixels (of the size the font is drawn at), 0 when the style sets none.
  double lineHeightPixels(double scale = 1.0) const;

  bool operator==(const TextStyle&) const = default;
};

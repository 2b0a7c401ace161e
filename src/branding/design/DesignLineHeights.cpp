/*
 * Reads and writes line heights by style name, through comparisons generated from the style key
 * list.
 */
#include "branding/design/DesignLineHeights.h"

double DesignLineHeights::of(const QString& style) const {
#define GD_LINE_HEIGHT_OF(name) \
  if (style == QLatin1String(#name)) return name##_;
  GD_DESIGN_STYLE_KEYS(GD_LINE_HEIGHT_OF)
#undef GD_LINE_HEIGHT_OF
  return 0;
}

// Emits nothing, so the caller must emit changed() after its last value. An unknown name is
// ignored.
void DesignLineHeights::set(const QString& style, double pixels) {
#define GD_LINE_HEIGHT_SET(name) \
  if (style == QLatin1String(#name)) name##_ = pixels;
  GD_DESIGN_STYLE_KEYS(GD_LINE_HEIGHT_SET)
#undef GD_LINE_HEIGHT_SET
}

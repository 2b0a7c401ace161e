#pragma once

// Field declarations generated from the preset tables (GD_BASIC_STYLES and friends).
#define GD_PRESET_OPTION_STYLE(key, field, ...) std::optional<TextStyle> field;
#define GD_PRESET_OPTION_COLOR(key, field, ...) std::optional<QColor> field;
#define GD_PRESET_COMPLETE_STYLE(key, field, family, size, spacing, height, weight, width) \
  TextStyle field = TextStyle::make(QStringLiteral(family), size, spacing, height, weight, width);
#define GD_PRESET_COMPLETE_COLOR(key, field, byDefault, light, dark) QColor field = QColor::fromRgb(QRgb(byDefault));

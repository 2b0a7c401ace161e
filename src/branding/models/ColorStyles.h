/*
 * Holds a set of optional colours whose fields, decoding and encoding all come from one table.
 * GD_COLOR_STYLES applies the macro it is given to each row, so a new row gains its member, its
 * reading and its writing together. The key text is what the JSON carries, so respelling a key
 * stops existing documents from setting that colour.
 */
#pragma once

#include "support/libs/json/JsonReader.h"

#include <QColor>
#include <optional>

// key, field
#define GD_COLOR_STYLES(X)                           \
  X("plain_1", plain1)                               \
  X("plain_2", plain2)                               \
  X("basic_1", basic1)                               \
  X("basic_2", basic2)                               \
  X("basic_3", basic3)                               \
  X("dark_1", dark1)                                 \
  X("dark_2", dark2)                                 \
  X("general", general)                              \
  X("secondary", secondary)                          \
  X("tertiary", tertiary)                            \
  X("superdark", superdark)                          \
  X("light", light)                                  \
  X("hint", hint)                                    \
  X("error", error)                                  \
  X("success", success)                              \
  X("active_order_color", activeOrderColor)          \
  X("order_complite", orderComplite)                 \
  X("order_error", orderError)                       \
  X("bottombar_background", bottombarBackground)     \
  X("bottombar_icon", bottombarIcon)                 \
  X("flex_background", flexBackground)

// The general colours of a design, laid over the active preset's colours.
struct ColorStyles {
// The row X("plain_1", plain1) becomes std::optional<QColor> plain1. An empty optional means the
// design does not set the colour.
#define GD_COLOR_STYLE_FIELD(key, field) std::optional<QColor> field;
  GD_COLOR_STYLES(GD_COLOR_STYLE_FIELD)
#undef GD_COLOR_STYLE_FIELD

  static ColorStyles fromJson(const JsonReader& value);
  Json toJson() const;
};

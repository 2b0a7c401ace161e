/*
 * Joins the modern preset's style and colour tables in a single shared schema, whose last flag is
 * false, unlike basic and classic.
 */
#include "branding/models/DesignConfigModern.h"

#include "branding/models/PresetCodec.h"

namespace {

using Options = DesignConfigModernOptional;
using Complete = DesignConfigModern;

const PresetSchema<Options, Complete>& schema() {
  static const PresetSchema<Options, Complete> instance{
      {GD_MODERN_STYLES(GD_PRESET_STYLE_ENTRY)},
      {GD_MODERN_COLORS(GD_PRESET_COLOR_ENTRY)},
      false};
  return instance;
}

}  // namespace

GD_PRESET_MEMBERS_FROM_SCHEMA

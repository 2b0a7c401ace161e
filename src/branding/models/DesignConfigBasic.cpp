/*
 * Feeds the basic preset's style and colour tables into one schema, built on first use, for the
 * members the closing macro supplies.
 */
#include "branding/models/DesignConfigBasic.h"

#include "branding/models/PresetCodec.h"

namespace {

using Options = DesignConfigBasicOptional;
using Complete = DesignConfigBasic;

const PresetSchema<Options, Complete>& schema() {
  static const PresetSchema<Options, Complete> instance{
      {GD_BASIC_STYLES(GD_PRESET_STYLE_ENTRY)},
      {GD_BASIC_COLORS(GD_PRESET_COLOR_ENTRY)},
      true};
  return instance;
}

}  // namespace

GD_PRESET_MEMBERS_FROM_SCHEMA

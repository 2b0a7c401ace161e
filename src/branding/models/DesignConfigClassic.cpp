/*
 * Ties the classic preset's style and colour tables to the shared preset codec through one schema
 * that is built once and then reused.
 */
#include "branding/models/DesignConfigClassic.h"

#include "branding/models/PresetCodec.h"

namespace {

using Options = DesignConfigClassicOptional;
using Complete = DesignConfigClassic;

const PresetSchema<Options, Complete>& schema() {
  static const PresetSchema<Options, Complete> instance{
      {GD_CLASSIC_STYLES(GD_PRESET_STYLE_ENTRY)},
      {GD_CLASSIC_COLORS(GD_PRESET_COLOR_ENTRY)},
      true};
  return instance;
}

}  // namespace

GD_PRESET_MEMBERS_FROM_SCHEMA

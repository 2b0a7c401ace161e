/*
 * Ties the optional and complete forms of the modern preset to a schema of their own, through
 * which their JSON, overlay, theme and conversion calls pass.
 */
#include "models/DesignConfigModern.h"

#include "models/PresetCodec.h"

namespace {

using Options = DesignConfigModernOptional;
using Complete = DesignConfigModern;

const PresetSchema<Options, Complete>& schema() {
  // A function-local static is initialised once, even with concurrent first calls. The closing
  // flag is false here, while the classic preset passes true.
  static const PresetSchema<Options, Complete> instance{
      {GD_MODERN_STYLES(GD_PRESET_STYLE_ENTRY)},
      {GD_MODERN_COLORS(GD_PRESET_COLOR_ENTRY)},
      false};
  return instance;
}

}  // namespace

Options Options::fromJson(const JsonReader& value) { return schema().decode(value); }
Json Options::toJson() const { return schema().encode(*this); }

Options Options::copyWithFontStyle(const std::optional<FontStyles>& fontStyles) const {
  if (!fontStyles) return *this;
  return schema().overlay(*this, fontStyles->toJson());
}

// Returns a new preset and leaves this one unchanged; colours pass through JSON just as the font
// styles do.
Options Options::copyWithColorStyle(const std::optional<ColorStyles>& colorStyles) const {
  if (!colorStyles) return *this;
  return schema().overlay(*this, colorStyles->toJson());
}

Options Options::lightTheme() { return schema().theme(false); }
Options Options::darkTheme() { return schema().theme(true); }

Complete Complete::fromOptional(const Options& options, const Complete& defaults) {
  return schema().fromOptional(options, defaults);
}

// Forwards to the overload above with a default-constructed Complete as the defaults.
Complete Complete::fromOptional(const Options& options) { return fromOptional(options, Complete{}); }

Options Complete::toOptional() const { return schema().toOptional(*this); }

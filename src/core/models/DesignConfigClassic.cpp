/*
 * Ties the optional and complete forms of the classic preset to one shared schema, which does the
 * decoding, encoding, overlaying, theming and conversion for both.
 */
#include "models/DesignConfigClassic.h"

#include "models/PresetCodec.h"

namespace {

using Options = DesignConfigClassicOptional;
using Complete = DesignConfigClassic;

// Built on the first call from the style and colour lists, then reused, so an entry added to a
// list reaches every conversion here.
const PresetSchema<Options, Complete>& schema() {
  static const PresetSchema<Options, Complete> instance{
      {GD_CLASSIC_STYLES(GD_PRESET_STYLE_ENTRY)},
      {GD_CLASSIC_COLORS(GD_PRESET_COLOR_ENTRY)},
      true};
  return instance;
}

}  // namespace

Options Options::fromJson(const JsonReader& value) { return schema().decode(value); }
Json Options::toJson() const { return schema().encode(*this); }

// The styles are laid over this preset in their JSON form; without styles the result is a plain
// copy.
Options Options::copyWithFontStyle(const std::optional<FontStyles>& fontStyles) const {
  if (!fontStyles) return *this;
  return schema().overlay(*this, fontStyles->toJson());
}

Options Options::copyWithColorStyle(const std::optional<ColorStyles>& colorStyles) const {
  if (!colorStyles) return *this;
  return schema().overlay(*this, colorStyles->toJson());
}

Options Options::lightTheme() { return schema().theme(false); }
Options Options::darkTheme() { return schema().theme(true); }

Complete Complete::fromOptional(const Options& options, const Complete& defaults) {
  return schema().fromOptional(options, defaults);
}

// A default-constructed Complete supplies the defaults.
Complete Complete::fromOptional(const Options& options) { return fromOptional(options, Complete{}); }

Options Complete::toOptional() const { return schema().toOptional(*this); }

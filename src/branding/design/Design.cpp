/*
 * Flattens the active design preset, plus the built-in values of the other two, into one set of
 * named fonts, line heights and colours that views read. A refresh runs at construction, on a
 * design update event and when the font scale changes; it rebuilds the whole set, copies it into
 * the fields, then raises the revision and emits the change signals. Lookups by name and the
 * contrast helpers serve what the fixed fields do not cover.
 */
#include "branding/design/Design.h"

#include "branding/AppAssets.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/DesignSwitch.h"
#include "branding/services/ServiceAssets.h"
#include "branding/translate/AppTranslates.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace {

// Every name of the three presets: the active preset's values first, the other presets'
// built-in values for the names only they have.
struct Values {
  // Keyed by field name. putStyle fills the first three maps together, so a name found in one is
  // in all three.
  QHash<QString, QFont> styles;
  QHash<QString, double> lineHeights;
  QHash<QString, QString> families;
  QHash<QString, QColor> colors;
};

// With overwrite off, a name that is already there keeps its value; this is how the active preset
// wins over the defaults added later.
void putStyle(Values& values, const QString& name, const TextStyle& style, double scale, bool overwrite) {
  if (!overwrite && values.styles.contains(name)) return;
  values.styles.insert(name, style.toFont(scale));
  values.lineHeights.insert(name, style.lineHeightPixels(scale));
  values.families.insert(name, style.fontFamily);
}

void putColor(Values& values, const QString& name, const QColor& color, bool overwrite) {
  if (!overwrite && values.colors.contains(name)) return;
  values.colors.insert(name, color);
}

// Both macros rely on the locals of the function they expand in: values, preset, active and, for
// styles, scale. The map key is the field's own name, not the key argument.
#define GD_DESIGN_PUT_STYLE(key, field, ...) putStyle(values, QStringLiteral(#field), preset.field, scale, active);
#define GD_DESIGN_PUT_COLOR(key, field, ...) putColor(values, QStringLiteral(#field), preset.field, active);

void putBasic(const DesignConfigBasic& preset, Values& values, bool active, double scale) {
  GD_BASIC_STYLES(GD_DESIGN_PUT_STYLE)
  GD_BASIC_COLORS(GD_DESIGN_PUT_COLOR)
}

void putClassic(const DesignConfigClassic& preset, Values& values, bool active, double scale) {
  GD_CLASSIC_STYLES(GD_DESIGN_PUT_STYLE)
  GD_CLASSIC_COLORS(GD_DESIGN_PUT_COLOR)
}

void putModern(const DesignConfigModern& preset, Values& values, bool active, double scale) {
  GD_MODERN_STYLES(GD_DESIGN_PUT_STYLE)
  GD_MODERN_COLORS(GD_DESIGN_PUT_COLOR)
}

Design::Preset presetOf(const DesignConfig& design) {
  if (design.isClassic()) return Design::Preset::Classic;
  if (design.isModern()) return Design::Preset::Modern;
  return Design::Preset::Basic;
}

// The order of the puts decides who wins. With Modern active, a name shared by Modern and Basic
// keeps Modern's value, and one found only in Basic and Classic gets Basic's, because Basic is
// filled in first.
Values effectiveValues(const ServiceZelborDesign& design, Design::Preset active, double scale) {
  Values values;
  if (active == Design::Preset::Classic)
    putClassic(design.classicRecord(), values, true, scale);
  else if (active == Design::Preset::Modern)
    putModern(design.modernRecord(), values, true, scale);
  else
    putBasic(design.basicRecord(), values, true, scale);
  // The active preset is put again here with its defaults, which changes nothing: its names are
  // already taken.
  putBasic(DesignConfigBasic{}, values, false, scale);
  putClassic(DesignConfigClassic{}, values, false, scale);
  putModern(DesignConfigModern{}, values, false, scale);
  return values;
}

}  // namespace

Design::Design(QObject* parent) : QObject(parent), lineHeights_(new DesignLineHeights(this)) {
  // Without an event bus in the registry the design is read once below and later changes only
  // through direct refreshes.
  if (Registry::instance().isRegistered<ToolsEventBus>())
    subscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { refresh(); });
  refresh();
}

QString Design::presetName() const {
  switch (preset_) {
    case Preset::Classic: return QStringLiteral("classic");
    case Preset::Modern: return QStringLiteral("modern");
    case Preset::Basic: break;
  }
  return QStringLiteral("basic");
}

// Returns early, keeping the current values and emitting nothing, while the design service is not
// registered.
void Design::refresh() {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return;
  try {
    const DesignConfig& design = DesignSwitch::effectiveDesign();
    const double scale = ServiceZelborDesign::fontScale();
    const Preset active = presetOf(design);
    // Computed in full before the first field is assigned, so an exception up to this point leaves
    // the previous design untouched.
    const Values values = effectiveValues(di<ServiceZelborDesign>(), active, scale);
// A name absent from the maps yields an invalid colour, or a default font with line height 0.
#define GD_DESIGN_TAKE_COLOR(name) name##_ = values.colors.value(QStringLiteral(#name));
#define GD_DESIGN_TAKE_STYLE(name)                                   \
  name##_ = values.styles.value(QStringLiteral(#name));              \
  lineHeights_->set(QStringLiteral(#name), values.lineHeights.value(QStringLiteral(#name)));
    GD_DESIGN_COLOR_KEYS(GD_DESIGN_TAKE_COLOR)
    GD_DESIGN_STYLE_KEYS(GD_DESIGN_TAKE_STYLE)
#undef GD_DESIGN_TAKE_COLOR
#undef GD_DESIGN_TAKE_STYLE
    styleFamilies_ = values.families;
    preset_ = active;
    isDark_ = ::isDark();
    colorTheme_ = DesignConfig::themeName(getColorTheme());
    dividerSize_ = ::dividerSize();
    isDefaultUpperCase_ = design.isDefaultUpperCase();
    productImageShape_ = design.getProductImageShape() == ProductImageShape::rectangle ? QStringLiteral("rectangle")
                                                                                      : QStringLiteral("square");
    fontScale_ = scale;
    readBrandControls(design);
    // Raised before the signals, so their handlers already see the new revision along with the new
    // fields.
    ++revision_;
    emit lineHeights_->changed();
    emit designChanged();
  } catch (const std::exception& e) {
    logE(QStringLiteral("Design refresh failed"), e);
  }
}

void Design::readBrandControls(const DesignConfig& design) {
  // Optional colours that the design leaves out become invalid QColors, which stand for "not set".
  buttonBorderRadius_ = design.buttonBorderRadius;
  buttonPrimaryTextColor_ = design.buttonPrimaryTextColor.value_or(QColor());
  preloaderTone_ = design.preloaderTone.value_or(QColor());
  // Cleared first because the early returns below would otherwise leave the previous design's
  // picture or missing flag in place.
  preloaderImage_.clear();
  preloaderMissing_ = false;
  const auto& file = design.preloaderFile;
  if (!file || file->isEmpty()) return;
  // Only the last path segment counts: "a/b/logo.png" becomes "assets/images/logo.png".
  const QString asset = QStringLiteral("assets/images/") + file->section(u'/', -1);
  const QString lower = asset.toLower();
  const bool bitmap = lower.endsWith(QLatin1String(".png")) || lower.endsWith(QLatin1String(".jpg"));
  const bool vector = lower.endsWith(QLatin1String(".svg"));
  // Another extension leaves both the image and the missing flag unset; the flag is kept for a
  // supported file that is not in the assets, or when no asset service is registered.
  if (!bitmap && !vector) return;
  const auto* assets = registered<ServiceAssets>();
  if (assets && assets->isAssetExists(asset)) preloaderImage_ = AppAssets::url(asset);
  else preloaderMissing_ = true;
}

// Expands to one comparison per style key; an unknown name gives a default QFont.
QFont Design::style(const QString& name) const {
#define GD_DESIGN_STYLE_BY_NAME(field) \
  if (name == QLatin1String(#field)) return field##_;
  GD_DESIGN_STYLE_KEYS(GD_DESIGN_STYLE_BY_NAME)
#undef GD_DESIGN_STYLE_BY_NAME
  return {};
}

QString Design::styleFamily(const QString& name) const {
  return styleFamilies_.value(name);
}

QVariant Design::config(const QString& key) const {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return {};
  const Json json = DesignSwitch::effectiveDesign().toJson();
  const auto it = json.find(key.toStdString());
  if (it == json.end()) return {};
  // QJsonDocument is built around an object or array, so a plain value such as 12 travels as [12]
  // and is taken out again as element 0.
  Json wrapped = Json::array();
  wrapped.push_back(*it);
  const QByteArray text = QByteArray::fromStdString(wrapped.dump());
  return QJsonDocument::fromJson(text).array().at(0).toVariant();
}

QString Design::text(const QString& key) const {
  const auto translate = Translates::fromName(key);
  // An unknown key comes back as its own text, so the view shows the key instead of a blank.
  if (!translate) return key;
  return Translates::shown(*translate);
}

QString Design::pluralBonus(int count) const {
  return Translates::pluralBonus(count);
}

// A weight or width of 0 or less leaves that axis as the font has it. Others are rounded, then
// held in the range QFont accepts: weight 350.6 becomes 351, 1200 becomes 1000.
QFont Design::withAxes(const QFont& font, double weight, double width) const {
  QFont varied = font;
  if (weight > 0) varied.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(std::lround(weight)), 1, 1000)));
  if (width > 0) varied.setStretch(std::clamp(static_cast<int>(std::lround(width)), 1, 4000));
  return varied;
}

// The WCAG contrast ratio, from 1 for equal colours to 21 for black on white: (1 + 0.05) / (0 +
// 0.05). The order of the arguments does not matter, and alpha is ignored.
double Design::contrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& colour) {
    auto channel = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

// The list must hold at least one colour, since the first is read unconditionally. On a tie the
// earlier colour stays.
QColor Design::mostContrasting(std::initializer_list<QColor> colours, const QColor& background) {
  QColor best = *colours.begin();
  for (const QColor& candidate : colours)
    if (contrastRatio(candidate, background) > contrastRatio(best, background)) best = candidate;
  return best;
}

// Without a valid background there is nothing to measure, so a valid text colour is kept; an
// invalid one gives way to the contrasting colour. That replacement is returned without being
// measured itself.
QColor Design::readable(const QColor& text, const QColor& background, const QColor& contrasting, double minimumRatio) {
  if (!text.isValid() || !background.isValid()) return text.isValid() ? text : contrasting;
  return contrastRatio(text, background) >= minimumRatio ? text : contrasting;
}

void Design::setFontScale(double scale) {
  // Every style binding of the screen follows a refresh: a rescale to the same scale is none.
  const double before = ServiceZelborDesign::fontScale();
  ServiceZelborDesign::setFontScale(scale);
  // Compares the scale read back from the service, not the argument, so only a change in the
  // stored value triggers a refresh.
  if (ServiceZelborDesign::fontScale() != before) refresh();
}

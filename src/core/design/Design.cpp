/*
 * Keeps a QML property map filled with the fonts, colours and flags of the effective design. Each
 * refresh collects the values in a local hash, puts them into the map in one insert, raises
 * revision_ and emits designChanged. It runs at construction, on an EventDesignUpdate and after a
 * change of font scale. configSwitch reads the preset name back from the map, while config asks
 * the design itself.
 */
#include "design/Design.h"

#include "app/Registry.h"
#include "events/EventDesignUpdate.h"
#include "libs/logger/Log.h"
#include "services/DesignSwitch.h"
#include "translate/AppTranslates.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>

namespace {

struct Values {
  QVariantHash items;
  QVariantMap lineHeights;
};

// With overwrite off, a name that is already present is left alone. The font and its line height
// are stored together, so both come from the same preset.
void putStyle(Values& values, const QString& name, const TextStyle& style, double scale, bool overwrite) {
  if (!overwrite && values.items.contains(name)) return;
  values.items.insert(name, style.toFont(scale));
  values.lineHeights.insert(name, style.lineHeightPixels(scale));
}

void putColor(Values& values, const QString& name, const QColor& color, bool overwrite) {
  if (!overwrite && values.items.contains(name)) return;
  values.items.insert(name, color);
}

// Both macros use the locals preset, values, scale and active of the function they expand in, so
// renaming one of those breaks them. The field name becomes the map key, and active is passed as
// overwrite.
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

// A design that is neither classic nor modern counts as basic.
QString presetName(const DesignConfig& design) {
  if (design.isClassic()) return QStringLiteral("classic");
  if (design.isModern()) return QStringLiteral("modern");
  return QStringLiteral("basic");
}

}  // namespace

Design::Design(QObject* parent) : QQmlPropertyMap(this, parent) {
  // di() throws for an unregistered type, hence the check. The first refresh below runs with or
  // without a bus.
  if (Registry::instance().isRegistered<ToolsEventBus>())
    subscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { refresh(); });
  refresh();
}

void Design::refresh() {
  // Without the design service the map keeps its content and no signal is sent.
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return;
  try {
    const DesignConfig& design = DesignSwitch::effectiveDesign();
    const double scale = ServiceZelborDesign::fontScale();
    // Starts empty on every refresh, so values of the last design cannot block new ones.
    Values values;
    const QString active = presetName(design);
    // The active preset first, so that shared names take its values.
    auto basic = [&](bool isActive) { putBasic(DesignSwitch::completeRecord<DesignConfigBasic>(design.designConfigBasic, "basic"), values, isActive, scale); };
    auto classic = [&](bool isActive) { putClassic(DesignSwitch::completeRecord<DesignConfigClassic>(design.designConfigClassic, "classic"), values, isActive, scale); };
    auto modern = [&](bool isActive) { putModern(DesignSwitch::completeRecord<DesignConfigModern>(design.designConfigModern, "modern"), values, isActive, scale); };
    // With classic active, classic(true) fills the hash first. Then basic(false) adds the names
    // classic lacks, classic(false) adds nothing new, and modern(false) adds what neither has. For
    // a name missing from the active preset, basic thus wins over the later ones.
    if (active == u"classic") classic(true);
    else if (active == u"modern") modern(true);
    else basic(true);
    basic(false);
    classic(false);
    modern(false);

    // These keys go in after the presets and replace a style or colour of the same name.
    values.items.insert(QStringLiteral("lineHeights"), values.lineHeights);
    values.items.insert(QStringLiteral("preset"), active);
    values.items.insert(QStringLiteral("isBasic"), isBasic());
    values.items.insert(QStringLiteral("isClassic"), design.isClassic());
    values.items.insert(QStringLiteral("isModern"), isModern());
    values.items.insert(QStringLiteral("isDark"), isDark());
    values.items.insert(QStringLiteral("colorTheme"), DesignConfig::themeName(getColorTheme()));
    values.items.insert(QStringLiteral("dividerSize"), dividerSize());
    values.items.insert(QStringLiteral("isDefaultUpperCase"), design.isDefaultUpperCase());
    values.items.insert(QStringLiteral("productImageShape"),
                        design.getProductImageShape() == ProductImageShape::rectangle ? QStringLiteral("rectangle") : QStringLiteral("square"));
    values.items.insert(QStringLiteral("fontScale"), scale);
    insert(values.items);
    ++revision_;
    emit designChanged();
  } catch (const std::exception& e) {
    // A std::exception while collecting leaves the earlier map values in place, because the insert
    // comes after all of that work.
    logE(QStringLiteral("Design refresh failed"), e);
  }
}

// Until a refresh has succeeded the map has no preset entry, and the basic value is returned.
QVariant Design::configSwitch(const QVariant& basic, const QVariant& classic, const QVariant& modern) const {
  const QString active = value(QStringLiteral("preset")).toString();
  if (active == u"classic") return classic;
  if (active == u"modern") return modern;
  return basic;
}

QVariant Design::config(const QString& key) const {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return {};
  const Json json = DesignSwitch::effectiveDesign().toJson();
  const auto it = json.find(key.toStdString());
  if (it == json.end()) return {};
  // QJsonDocument takes an array or object at its top level, so a bare value is wrapped first: 12
  // travels as [12] and at(0) takes it out again.
  Json wrapped = Json::array();
  wrapped.push_back(*it);
  const QByteArray text = QByteArray::fromStdString(wrapped.dump());
  return QJsonDocument::fromJson(text).array().at(0).toVariant();
}

// An unknown key is returned as it is, so it shows up in the interface.
QString Design::text(const QString& key) const {
  const auto translate = Translates::fromName(key);
  if (!translate) return key;
  return Translates::shown(*translate);
}

QString Design::pluralBonus(int count) const {
  return Translates::pluralBonus(count);
}

void Design::setFontScale(double scale) {
  ServiceZelborDesign::setFontScale(scale);
  // The fonts and line heights in the map were computed with the old scale.
  refresh();
}

#include "branding/design/Design.h"

#include "support/app/Registry.h"
#include "branding/events/EventDesignUpdate.h"
#include "support/libs/logger/Log.h"
#include "branding/services/DesignSwitch.h"
#include "branding/translate/AppTranslates.h"

#include <QColor>
#include <QJsonArray>
#include <QJsonDocument>
#include <algorithm>
#include <cmath>

namespace {

struct Values {
  QVariantHash items;
  QVariantMap lineHeights;
};

void putStyle(Values& values, const QString& name, const TextStyle& style, double scale, bool overwrite) {
  if (!overwrite && values.items.contains(name)) return;
  values.items.insert(name, QVariant::fromValue(style.toFont(scale)));
  values.lineHeights.insert(name, style.lineHeightPixels(scale));
}

void putColor(Values& values, const QString& name, const QColor& color, bool overwrite) {
  if (!overwrite && values.items.contains(name)) return;
  values.items.insert(name, color);
}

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

QString presetName(const DesignConfig& design) {
  if (design.isClassic()) return QStringLiteral("classic");
  if (design.isModern()) return QStringLiteral("modern");
  return QStringLiteral("basic");
}

}  // namespace

Design::Design(QJSEngine* scripts, QObject* parent) : QQmlPropertyMap(this, parent), scripts_(scripts) {
  if (Registry::instance().isRegistered<ToolsEventBus>())
    subscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { refresh(); });
  insertConfigSwitch(QStringLiteral("basic"));
  refresh();
}

void Design::refresh() {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return;
  try {
    const DesignConfig& design = DesignSwitch::effectiveDesign();
    const double scale = ServiceZelborDesign::fontScale();
    const QString active = presetName(design);
    // Values first, the switch values after: a binding re-evaluated on the way sees either
    // preset's complete set, never an undefined name.
    Values values;
    if (active == u"classic")
      putClassic(DesignSwitch::completeRecord<DesignConfigClassic>(design.designConfigClassic, "classic"), values, true, scale);
    else if (active == u"modern")
      putModern(DesignSwitch::completeRecord<DesignConfigModern>(design.designConfigModern, "modern"), values, true, scale);
    else
      putBasic(DesignSwitch::completeRecord<DesignConfigBasic>(design.designConfigBasic, "basic"), values, true, scale);
    putBasic(DesignConfigBasic{}, values, false, scale);
    putClassic(DesignConfigClassic{}, values, false, scale);
    putModern(DesignConfigModern{}, values, false, scale);
    for (auto it = values.items.cbegin(); it != values.items.cend(); ++it) insert(it.key(), it.value());
    insert(QStringLiteral("lineHeights"), values.lineHeights);

    insert(QStringLiteral("preset"), active);
    insert(QStringLiteral("isBasic"), isBasic());
    insert(QStringLiteral("isClassic"), design.isClassic());
    insert(QStringLiteral("isModern"), isModern());
    insert(QStringLiteral("isDark"), isDark());
    insert(QStringLiteral("colorTheme"), DesignConfig::themeName(getColorTheme()));
    insert(QStringLiteral("dividerSize"), dividerSize());
    insert(QStringLiteral("isDefaultUpperCase"), design.isDefaultUpperCase());
    insert(QStringLiteral("productImageShape"),
           design.getProductImageShape() == ProductImageShape::rectangle ? QStringLiteral("rectangle") : QStringLiteral("square"));
    insert(QStringLiteral("fontScale"), scale);
    if (active != switchedTo_) insertConfigSwitch(active);
    ++revision_;
    emit designChanged();
  } catch (const std::exception& e) {
    logE(QStringLiteral("Design refresh failed"), e);
  }
}

Design* Design::create(QQmlEngine*, QJSEngine* scripts) {
  return new Design(scripts);
}

void Design::insertConfigSwitch(const QString& preset) {
  if (!scripts_) return;
  // The parameter's name is one of three fixed words, never text from outside.
  const QString branch = preset == u"classic" || preset == u"modern" ? preset : QStringLiteral("basic");
  insert(QStringLiteral("configSwitch"),
         QVariant::fromValue(scripts_->evaluate(QStringLiteral("(function (basic, classic, modern) { return %1; })").arg(branch))));
  switchedTo_ = preset;
}

QVariant Design::config(const QString& key) const {
  if (!Registry::instance().isRegistered<ServiceZelborDesign>()) return {};
  const Json json = DesignSwitch::effectiveDesign().toJson();
  const auto it = json.find(key.toStdString());
  if (it == json.end()) return {};
  Json wrapped = Json::array();
  wrapped.push_back(*it);
  const QByteArray text = QByteArray::fromStdString(wrapped.dump());
  return QJsonDocument::fromJson(text).array().at(0).toVariant();
}

QString Design::text(const QString& key) const {
  const auto translate = Translates::fromName(key);
  if (!translate) return key;
  return Translates::shown(*translate);
}

QString Design::pluralBonus(int count) const {
  return Translates::pluralBonus(count);
}

QFont Design::withAxes(const QFont& font, double weight, double width) const {
  QFont varied = font;
  if (weight > 0) varied.setWeight(static_cast<QFont::Weight>(std::clamp(static_cast<int>(std::lround(weight)), 1, 1000)));
  if (width > 0) varied.setStretch(std::clamp(static_cast<int>(std::lround(width)), 1, 4000));
  return varied;
}

double Design::contrastRatio(const QColor& a, const QColor& b) {
  auto luminance = [](const QColor& colour) {
    auto channel = [](double value) { return value <= 0.03928 ? value / 12.92 : std::pow((value + 0.055) / 1.055, 2.4); };
    return 0.2126 * channel(colour.redF()) + 0.7152 * channel(colour.greenF()) + 0.0722 * channel(colour.blueF());
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

QColor Design::readable(const QColor& text, const QColor& background, const QColor& contrasting, double minimumRatio) const {
  if (!text.isValid() || !background.isValid()) return text.isValid() ? text : contrasting;
  return contrastRatio(text, background) >= minimumRatio ? text : contrasting;
}

void Design::setFontScale(double scale) {
  ServiceZelborDesign::setFontScale(scale);
  refresh();
}

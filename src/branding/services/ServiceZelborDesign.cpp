#include "branding/services/ServiceZelborDesign.h"

#include "support/app/Registry.h"
#include "branding/events/EventDesignUpdate.h"
#include "support/libs/logger/Log.h"
#include "branding/services/ServiceZelborBaseUrl.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "support/libs/logger/LogMasking.h"
#include "support/tools/ToolsEventBus.h"
#include "support/tools/ToolsStorage.h"
#include "branding/config/SettingsKeys.h"

namespace {

constexpr const char* kLanguageCode = "ru";

double& scaleValue() {
  static double scale = 1.0;
  return scale;
}

QString jsonText(const Json& json) {
  // The replace handler swaps invalid UTF-8 for a substitute character where dump would otherwise
  // throw, so logging a design with broken text does not stop the rebuild.
  return LogMasking::maskPasswordFields(QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

// The light or dark column of a preset's table as JSON, encoded once per preset and theme.
template <class Options>
const Json& themeDefaults(bool dark) {
  static const Json light = Options::lightTheme().toJson();
  static const Json dark_ = Options::darkTheme().toJson();
  return dark ? dark_ : light;
}

// Fills what a preset's object leaves out (or sets to null) from its theme's defaults. An absent
// or null preset becomes its theme's defaults; any other non-object is left for the decode to
// reject.
void fillFromTheme(Json& merged, const char* presetKey, const Json& defaults) {
  Json& preset = merged[presetKey];
  if (preset.is_null()) preset = Json::object();
  if (!preset.is_object()) return;
  for (auto it = defaults.begin(); it != defaults.end(); ++it) {
    const auto current = preset.find(it.key());
    if (current == preset.end() || current->is_null()) preset[it.key()] = it.value();
  }
}

QString textAt(const Json& merged, const char* key) {
  const auto it = merged.find(key);
  return it != merged.end() && it->is_string() ? QString::fromStdString(it->get<std::string>()) : QString();
}

// The general styles' known keys and values, as their records read them (partial text styles
// completed, unknown keys dropped); nothing when the configuration has none.
template <class Styles>
Json generalStyles(const Json& merged, const char* key) {
  const auto it = merged.find(key);
  if (it == merged.end() || it->is_null()) return Json::object();
  return Styles::fromJson(JsonReader(*it)).toJson();
}

}  // namespace

ServiceZelborDesign::ServiceZelborDesign() {
  keep(completePresets(DesignConfig::defaultDesignConfig()));
}

double ServiceZelborDesign::fontScale() {
  return scaleValue();
}

void ServiceZelborDesign::setFontScale(double scale) {
  // Zero, negative and NaN scales all fail the comparison and fall back to 1.
  scaleValue() = scale > 0 ? scale : 1.0;
}

void ServiceZelborDesign::onBuildConfigUpdate() {
  logI(QStringLiteral("вызван"));
  const Localization localization = di<ServiceZelborBaseUrl>().getLocalization();
  std::optional<DesignConfig> brandLayer;
  if (localization.brands.size() == 1) brandLayer = localization.brands.front().config;
  keep(createDesignConfig(brandLayer));
  // The design just built and logged by createDesignConfig: its text is not encoded again.
  logI(QStringLiteral("результат ") + lastResultText_);
}

Json ServiceZelborDesign::overridesLayer() const {
  Json layer = Json::object();
  // An override that is not set leaves its key out, so the configured value from a weaker layer
  // shows through.
  if (themeOverride_) layer["color_theme"] = themeOverride_->toStdString();
  if (presetOverride_) layer["preset"] = presetOverride_->toStdString();
  return layer;
}

Json ServiceZelborDesign::mergeLayers(const std::vector<Json>& layers) {
  Json merged = Json::object();
  // The merge is shallow: a key's whole value comes from one layer and nested objects are not
  // combined. Layers {"preset": "modern"} and {"preset": "basic", "a": 1} give {"preset":
  // "modern", "a": 1}.
  for (const Json& layer : layers)
    for (auto it = layer.begin(); it != layer.end(); ++it)
      if (!merged.contains(it.key())) merged[it.key()] = it.value();
  return merged;
}

void ServiceZelborDesign::applyLanguageOverrides(Json& merged) {
  logI(QStringLiteral("languageCode[") + kLanguageCode + u']');
  // This works on the merged presets, so the "languages" used are those of the layer that supplied
  // the preset. A preset {"a": 1, "languages": {"ru": {"a": 2}}} ends with "a" as 2 and keeps its
  // "languages".
  for (const char* presetKey : DesignConfig::presetKeys) {
    auto preset = merged.find(presetKey);
    Json scratch = Json::object();
    // An absent preset gets a scratch object whose changes are not kept.
    Json& presetObject = (preset != merged.end() && preset->is_object()) ? *preset : scratch;
    // A copy, because the loop below writes into the same preset: an override named "languages"
    // would otherwise replace the object being walked.
    Json overrides = Json::object();
    if (auto languages = presetObject.find("languages"); languages != presetObject.end() && languages->is_object())
      if (auto ru = languages->find(kLanguageCode); ru != languages->end() && ru->is_object()) overrides = *ru;
    logI(QStringLiteral("overrides[") + jsonText(overrides) + u']');
    for (auto it = overrides.begin(); it != overrides.end(); ++it) {
      const auto current = presetObject.find(it.key());
      const QString before = current == presetObject.end() ? QStringLiteral("null") : jsonText(*current);
      logI(QStringLiteral("Замена key[") + QString::fromStdString(it.key()) + QStringLiteral("]     [") + before +
           QStringLiteral("] -> [") + jsonText(it.value()) + u']');
      presetObject[it.key()] = it.value();
    }
  }
}

DesignConfig ServiceZelborDesign::createDesignConfig(const std::optional<DesignConfig>& brandLayer) const {
  logI(QStringLiteral("вызван"));
  const bool useDefaultOnly = di<ToolsStorage>().getBool(SettingsKeys::useDefaultConfig.name, false);
  std::vector<Json> layers{overridesLayer()};
  if (!useDefaultOnly) {
    layers.push_back(brandLayer ? brandLayer->toJson() : Json::object());
    layers.push_back(di<ServiceZelborBaseUrl>().getLocalization().designConfig.toJson());
    auto& buildConfig = di<ServiceZelborBuildConfig>();
    layers.push_back(buildConfig.hasBuildConfig() ? buildConfig.getBuildConfig().generalConfig.designConfig.toJson()
                                                  : Json::object());
  }
  layers.push_back(DesignConfig::defaultDesignConfig().toJson());

  // The layers are merged once as JSON and decoded once.
  Json merged = mergeLayers(layers);
  applyLanguageOverrides(merged);
  applyColorTheme(merged);
  overlayGeneralStyles(merged);
  DesignConfig result = completePresets(DesignConfig::fromJson(JsonReader(merged)));
  lastResultText_ = jsonText(result.toJson());
  logI(QStringLiteral("результат ") + lastResultText_);
  return result;
}

void ServiceZelborDesign::applyColorTheme(Json& merged) {
  // Without a theme, classic is dark and the others light.
  const QString theme = textAt(merged, "color_theme");
  const bool themed = theme == u"light" || theme == u"dark";
  const bool dark = theme == u"dark";
  fillFromTheme(merged, "design_config_basic", themeDefaults<DesignConfigBasicOptional>(themed ? dark : false));
  fillFromTheme(merged, "design_config_classic", themeDefaults<DesignConfigClassicOptional>(themed ? dark : true));
  fillFromTheme(merged, "design_config_modern", themeDefaults<DesignConfigModernOptional>(themed ? dark : false));
}

void ServiceZelborDesign::overlayGeneralStyles(Json& merged) {
  const QString preset = textAt(merged, "preset");
  const char* presetKey = preset == u"basic"     ? "design_config_basic"
                          : preset == u"classic" ? "design_config_classic"
                          : preset == u"modern"  ? "design_config_modern"
                                                 : nullptr;
  if (!presetKey || !merged[presetKey].is_object()) return;
  Json& target = merged[presetKey];
  // The general styles replace the preset's keys of the same name; keys the preset does not
  // have are dropped by the decode.
  for (const Json& general : {generalStyles<FontStyles>(merged, "font_styles"), generalStyles<ColorStyles>(merged, "color_styles")})
    for (auto it = general.begin(); it != general.end(); ++it) target[it.key()] = it.value();
}

DesignConfig ServiceZelborDesign::completePresets(DesignConfig design) {
  design.designConfigBasic =
      DesignConfigBasic::fromOptional(design.designConfigBasic.value_or(DesignConfigBasicOptional{})).toOptional();
  design.designConfigClassic =
      DesignConfigClassic::fromOptional(design.designConfigClassic.value_or(DesignConfigClassicOptional{})).toOptional();
  design.designConfigModern =
      DesignConfigModern::fromOptional(design.designConfigModern.value_or(DesignConfigModernOptional{})).toOptional();
  return design;
}

void ServiceZelborDesign::keep(DesignConfig design) {
  // The presets' complete records are made here, once per rebuild, not at every read.
  basic_ = DesignConfigBasic::fromOptional(*design.designConfigBasic);
  classic_ = DesignConfigClassic::fromOptional(*design.designConfigClassic);
  modern_ = DesignConfigModern::fromOptional(*design.designConfigModern);
  designConfig_ = std::move(design);
}

void ServiceZelborDesign::setDesignConfigType(std::optional<QString> preset) {
  // Stored before the rebuild, which reads it through overridesLayer; an empty optional returns to
  // the configured preset.
  presetOverride_ = std::move(preset);
  onBuildConfigUpdate();
  di<ToolsEventBus>().post(EventDesignUpdate{});
}

void ServiceZelborDesign::setDesignConfigColor(std::optional<QString> theme) {
  themeOverride_ = std::move(theme);
  onBuildConfigUpdate();
  di<ToolsEventBus>().post(EventDesignUpdate{});
}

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
  return LogMasking::maskPasswordFields(QString::fromStdString(json.dump(-1, ' ', false, Json::error_handler_t::replace)));
}

template <class Options>
Options themeFor(bool dark) {
  return dark ? Options::darkTheme() : Options::lightTheme();
}

// The configuration's options for one preset merged over its theme defaults, completed.
template <class Complete, class Options>
Options completeOver(const std::optional<Options>& options, const Options& themeDefaults) {
  Json merged = options ? options->toJson() : Json::object();
  const Json defaults = themeDefaults.toJson();
  for (auto it = defaults.begin(); it != defaults.end(); ++it)
    if (!merged.contains(it.key())) merged[it.key()] = it.value();
  return Complete::fromOptional(Options::fromJson(JsonReader(merged))).toOptional();
}

}  // namespace

double ServiceZelborDesign::fontScale() {
  return scaleValue();
}

void ServiceZelborDesign::setFontScale(double scale) {
  scaleValue() = scale > 0 ? scale : 1.0;
}

void ServiceZelborDesign::onBuildConfigUpdate() {
  logI(QStringLiteral("вызван"));
  const Localization localization = di<ServiceZelborBaseUrl>().getLocalization();
  std::optional<DesignConfig> brandLayer;
  if (localization.brands.size() == 1) brandLayer = localization.brands.front().config;
  designConfig_ = createDesignConfig(brandLayer);
  // The design just built and logged by createDesignConfig: its text is not encoded again.
  logI(QStringLiteral("результат ") + lastResultText_);
}

Json ServiceZelborDesign::overridesLayer() const {
  Json layer = Json::object();
  if (themeOverride_) layer["color_theme"] = themeOverride_->toStdString();
  if (presetOverride_) layer["preset"] = presetOverride_->toStdString();
  return layer;
}

Json ServiceZelborDesign::mergeLayers(const std::vector<Json>& layers) {
  Json merged = Json::object();
  for (const Json& layer : layers)
    for (auto it = layer.begin(); it != layer.end(); ++it)
      if (!merged.contains(it.key())) merged[it.key()] = it.value();
  return merged;
}

void ServiceZelborDesign::applyLanguageOverrides(Json& merged) {
  logI(QStringLiteral("languageCode[") + kLanguageCode + u']');
  for (const char* presetKey : DesignConfig::presetKeys) {
    auto preset = merged.find(presetKey);
    Json scratch = Json::object();
    // An absent preset gets a scratch object whose changes are not kept.
    Json& presetObject = (preset != merged.end() && preset->is_object()) ? *preset : scratch;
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

  Json merged = mergeLayers(layers);
  applyLanguageOverrides(merged);
  DesignConfig result = applyColorTheme(DesignConfig::fromJson(JsonReader(merged)));
  result = overlayGeneralStyles(std::move(result));
  lastResultText_ = jsonText(result.toJson());
  logI(QStringLiteral("результат ") + lastResultText_);
  return result;
}

DesignConfig ServiceZelborDesign::applyColorTheme(const DesignConfig& config) {
  bool basicDark = false, classicDark = true, modernDark = false;
  if (config.colorTheme) basicDark = classicDark = modernDark = *config.colorTheme == ColorTheme::dark;
  DesignConfig result = config;
  result.designConfigBasic = completeOver<DesignConfigBasic>(config.designConfigBasic, themeFor<DesignConfigBasicOptional>(basicDark));
  result.designConfigClassic =
      completeOver<DesignConfigClassic>(config.designConfigClassic, themeFor<DesignConfigClassicOptional>(classicDark));
  result.designConfigModern =
      completeOver<DesignConfigModern>(config.designConfigModern, themeFor<DesignConfigModernOptional>(modernDark));
  return result;
}

DesignConfig ServiceZelborDesign::overlayGeneralStyles(DesignConfig config) {
  if (config.isBasic())
    config.designConfigBasic = config.designConfigBasic->copyWithFontStyle(config.fontStyles).copyWithColorStyle(config.colorStyles);
  else if (config.isClassic())
    config.designConfigClassic = config.designConfigClassic->copyWithFontStyle(config.fontStyles).copyWithColorStyle(config.colorStyles);
  else if (config.isModern())
    config.designConfigModern = config.designConfigModern->copyWithFontStyle(config.fontStyles).copyWithColorStyle(config.colorStyles);
  return config;
}

void ServiceZelborDesign::setDesignConfigType(std::optional<QString> preset) {
  presetOverride_ = std::move(preset);
  onBuildConfigUpdate();
  di<ToolsEventBus>().post(EventDesignUpdate{});
}

void ServiceZelborDesign::setDesignConfigColor(std::optional<QString> theme) {
  themeOverride_ = std::move(theme);
  onBuildConfigUpdate();
  di<ToolsEventBus>().post(EventDesignUpdate{});
}

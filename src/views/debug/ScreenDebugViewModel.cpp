#include "views/debug/ScreenDebugViewModel.h"

#include "app/dialogs/Dialogs.h"
#include "app/services/ServiceAuth.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/DesignSwitch.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDebug.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/app/Registry.h"
#include "support/libs/figma/EventFigmaUpdate.h"
#include "support/libs/figma/ToolsFigma.h"
#include "support/libs/logger/Log.h"

namespace {

std::optional<QString> overrideOf(const QString& choice) {
  if (choice == ScreenDebugViewModel::defaultChoice) return std::nullopt;
  return choice;
}

}  // namespace

ScreenDebugViewModel::ScreenDebugViewModel(QObject* parent) : QObject(parent) {
  designSubscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit designChanged(); });
  const auto& buildConfig = di<ServiceZelborBuildConfig>();
  configUrl_ = buildConfig.storedDebugUrl();
  configSecret_ = buildConfig.storedDebugSecret();
  figmaUrl_ = di<ToolsFigma>().getFigmaUrl();
  slowRequestsUrl_ = di<ServiceZelborDebug>().getSlowRequestsUrl();
  slowRequestsMs_ = di<ServiceZelborDebug>().getSlowRequestsMs();
}

QString ScreenDebugViewModel::currentPreset() const {
  const auto& preset = di<ServiceZelborDesign>().designConfig().preset;
  return preset ? *preset : QStringLiteral("null");
}

QString ScreenDebugViewModel::currentTheme() const {
  return getColorTheme() == ColorTheme::dark ? QStringLiteral("dark") : QStringLiteral("light");
}

QString ScreenDebugViewModel::presetOverride() const {
  return di<ServiceZelborDesign>().presetOverride().value_or(defaultChoice);
}

QString ScreenDebugViewModel::themeOverride() const {
  return di<ServiceZelborDesign>().themeOverride().value_or(defaultChoice);
}

QStringList ScreenDebugViewModel::presetChoices() const {
  return {defaultChoice, QStringLiteral("basic"), QStringLiteral("classic"), QStringLiteral("modern")};
}

QStringList ScreenDebugViewModel::themeChoices() const {
  return {defaultChoice, QStringLiteral("light"), QStringLiteral("dark")};
}

bool ScreenDebugViewModel::useDefaultConfig() const {
  return di<ServiceZelborDebug>().isUseDefaultConfig();
}

bool ScreenDebugViewModel::backendConfigInUse() const {
  return di<ServiceZelborBuildConfig>().useBackendConfig();
}

void ScreenDebugViewModel::setConfigUrl(const QString& url) {
  if (url == configUrl_) return;
  configUrl_ = url;
  emit fieldsChanged();
}

void ScreenDebugViewModel::setConfigSecret(const QString& secret) {
  if (secret == configSecret_) return;
  configSecret_ = secret;
  emit fieldsChanged();
}

bool ScreenDebugViewModel::figmaEnabled() const {
  return di<ToolsFigma>().isFigmaEnabled();
}

bool ScreenDebugViewModel::slowRequests() const {
  return di<ServiceZelborDebug>().isSlowRequests();
}

bool ScreenDebugViewModel::savedLogsInFile() const {
  return di<ServiceZelborDebug>().isSavedLogsInFile();
}

void ScreenDebugViewModel::choosePreset(const QString& choice) {
  if (!presetChoices().contains(choice)) return;
  di<ServiceZelborDesign>().setDesignConfigType(overrideOf(choice));
}

void ScreenDebugViewModel::chooseTheme(const QString& choice) {
  if (!themeChoices().contains(choice)) return;
  di<ServiceZelborDesign>().setDesignConfigColor(overrideOf(choice));
}

void ScreenDebugViewModel::setUseDefaultConfig(bool value) {
  di<ServiceZelborDebug>().setUseDefaultConfig(value);
  emit switchesChanged();
}

void ScreenDebugViewModel::loadConfig() {
  Dialogs& dialogs = Dialogs::current();
  const int progress = dialogs.showProgress(false, {});
  const std::optional<QString> error = di<ServiceZelborBuildConfig>().loadDebugConfig(configUrl_, configSecret_);
  dialogs.hideProgress(progress);
  if (error) {
    dialogs.showNotice(QStringLiteral("Не удалось обновить build config. Ошибка в логах"), Dialogs::NoticeKind::Error);
  } else {
    dialogs.showNotice(QStringLiteral("Конфиг обновлен"), Dialogs::NoticeKind::Message);
  }
  emit switchesChanged();
}

void ScreenDebugViewModel::useBuiltInConfig() {
  di<ServiceZelborBuildConfig>().resetDebugConfig();
  configUrl_.clear();
  configSecret_.clear();
  emit fieldsChanged();
  emit switchesChanged();
  emit closeRequested();
}

void ScreenDebugViewModel::setFigmaEnabled(bool value) {
  di<ToolsFigma>().setFigmaEnabled(value);
  di<ToolsEventBus>().post(EventFigmaUpdate{});
  emit switchesChanged();
}

void ScreenDebugViewModel::editFigmaUrl(const QString& link) {
  figmaUrl_ = link;
  di<ToolsFigma>().setFigmaUrl(link);
}

void ScreenDebugViewModel::setSlowRequests(bool value) {
  di<ServiceZelborDebug>().setSlowRequests(value);
  emit switchesChanged();
}

void ScreenDebugViewModel::editSlowRequestsUrl(const QString& text) {
  slowRequestsUrl_ = text;
  di<ServiceZelborDebug>().setSlowRequestsUrl(text);
}

void ScreenDebugViewModel::editSlowRequestsMs(const QString& text) {
  slowRequestsMs_ = text;
  di<ServiceZelborDebug>().setSlowRequestsMs(text);
}

void ScreenDebugViewModel::switchSavedLogsInFile() {
  di<ServiceZelborDebug>().switchSavedLogsInFile();
  emit switchesChanged();
}

void ScreenDebugViewModel::reset() {
  AlertRequest alert;
  alert.title = resetText + QStringLiteral("?");
  alert.message = QStringLiteral("Токен и привязка к терминалу будут удалены.");
  alert.buttonText = resetText;
  alert.onButtonTapResult = resetText;
  alert.secondaryButtonText = QStringLiteral("Отмена");
  Dialogs::current().showAlert(std::move(alert), [](const DialogResult& result) {
    if (!result.is(QVariant(resetText))) return;
    logI(QStringLiteral("Сброс токена и привязки с сервисного экрана"));
    di<ServiceAuth>().clearApp();
  });
}

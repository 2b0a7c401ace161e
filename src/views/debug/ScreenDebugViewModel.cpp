/*
 * Connects the service screen to the services behind it. Switches and design values are read from
 * their service at each call, while five text fields are kept here as copies, filled by
 * setServices(). An action writes to its service first and then emits a signal, so bindings that
 * read back see the new state. The getters cope with missing services, but the actions use them
 * directly, so setServices() must come before any action.
 */
#include "views/debug/ScreenDebugViewModel.h"

#include "app/dialogs/Dialogs.h"
#include "app/services/pairing/ServiceAuth.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborBuildConfig.h"
#include "branding/services/ServiceZelborDebug.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/libs/figma/EventFigmaUpdate.h"
#include "support/libs/figma/ToolsFigma.h"
#include "support/libs/logger/Log.h"

namespace {

// "Default" stands for having no override and becomes nullopt; any other choice, such as "dark",
// is passed on as it is.
std::optional<QString> overrideOf(const QString& choice) {
  if (choice == ScreenDebugViewModel::defaultChoice) return std::nullopt;
  return choice;
}

}  // namespace

ServiceZelborDesign* ScreenDebugViewModel::design() const {
  return services_ ? services_->design : nullptr;
}

ServiceZelborDebug* ScreenDebugViewModel::debug() const {
  return services_ ? services_->debug : nullptr;
}

ScreenDebugViewModel::ScreenDebugViewModel(QObject* parent) : QObject(parent) {}

void ScreenDebugViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  // The old subscription is dropped first, so that design events of the previous services no
  // longer arrive even when the new ones are null or have no event bus.
  designSubscription_.reset();
  if (services_ && services_->events)
    designSubscription_ = services_->events->subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit designChanged(); });
  // The fields are filled before the signals go out, because bindings read them again as soon as
  // they are notified.
  fillFields();
  emit servicesChanged();
  emit designChanged();
  emit switchesChanged();
  emit fieldsChanged();
}

// All or nothing: if one of the three services is missing, the fields keep the values they had.
void ScreenDebugViewModel::fillFields() {
  if (!services_ || !services_->buildConfig || !services_->figma || !services_->debug) return;
  configUrl_ = services_->buildConfig->storedDebugUrl();
  configSecret_ = services_->buildConfig->storedDebugSecret();
  figmaUrl_ = services_->figma->getFigmaUrl();
  slowRequestsUrl_ = debug()->getSlowRequestsUrl();
  slowRequestsMs_ = debug()->getSlowRequestsMs();
}

// The text "null" covers both a missing design service and a configuration without a preset.
QString ScreenDebugViewModel::currentPreset() const {
  if (!design()) return QStringLiteral("null");
  const auto& preset = design()->designConfig().preset;
  return preset ? *preset : QStringLiteral("null");
}

// Shows the theme in effect, whereas themeOverride() shows the choice made on this screen.
QString ScreenDebugViewModel::currentTheme() const {
  if (!design()) return QStringLiteral("light");
  return DesignConfig::themeName(design()->designConfig().effectiveTheme());
}

QString ScreenDebugViewModel::presetOverride() const {
  if (!design()) return defaultChoice;
  return design()->presetOverride().value_or(defaultChoice);
}

QString ScreenDebugViewModel::themeOverride() const {
  if (!design()) return defaultChoice;
  return design()->themeOverride().value_or(defaultChoice);
}

// This list is also the check in choosePreset(), so a preset missing here can be neither offered
// nor set.
QStringList ScreenDebugViewModel::presetChoices() const {
  return {defaultChoice, QStringLiteral("basic"), QStringLiteral("classic"), QStringLiteral("modern")};
}

QStringList ScreenDebugViewModel::themeChoices() const {
  return {defaultChoice, QStringLiteral("light"), QStringLiteral("dark")};
}

bool ScreenDebugViewModel::useDefaultConfig() const {
  return debug() && debug()->isUseDefaultConfig();
}

bool ScreenDebugViewModel::backendConfigInUse() const {
  return services_ && services_->buildConfig && services_->buildConfig->useBackendConfig();
}

// Changes only the local copy; the URL reaches the service when loadConfig() runs. The equality
// check stops a text field bound both ways from signalling without end.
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
  return services_ && services_->figma && services_->figma->isFigmaEnabled();
}

bool ScreenDebugViewModel::slowRequests() const {
  return debug() && debug()->isSlowRequests();
}

bool ScreenDebugViewModel::savedLogsInFile() const {
  return debug() && debug()->isSavedLogsInFile();
}

// Unknown names are ignored. No signal is emitted here: the screen refreshes when
// EventDesignUpdate arrives through the subscription made in setServices().
void ScreenDebugViewModel::choosePreset(const QString& choice) {
  if (!presetChoices().contains(choice)) return;
  design()->setDesignConfigType(overrideOf(choice));
}

void ScreenDebugViewModel::chooseTheme(const QString& choice) {
  if (!themeChoices().contains(choice)) return;
  design()->setDesignConfigColor(overrideOf(choice));
}

void ScreenDebugViewModel::setUseDefaultConfig(bool value) {
  debug()->setUseDefaultConfig(value);
  emit switchesChanged();
}

void ScreenDebugViewModel::loadConfig() {
  Dialogs& dialogs = Dialogs::current();
  const int progress = dialogs.showProgress(false, {});
  // An empty result means success. The progress stays up until this call returns and is hidden
  // before either notice appears.
  const std::optional<QString> error = services_->buildConfig->loadDebugConfig(configUrl_, configSecret_);
  dialogs.hideProgress(progress);
  if (error) {
    // The notice is general and points to the logs; the returned error text is not shown.
    dialogs.showNotice(QStringLiteral("Не удалось обновить build config. Ошибка в логах"), Dialogs::NoticeKind::Error);
  } else {
    dialogs.showNotice(QStringLiteral("Конфиг обновлен"), Dialogs::NoticeKind::Message);
  }
  // Emitted after a failure as well, so that backendConfigInUse is read again whatever the
  // outcome.
  emit switchesChanged();
}

// Both fields are cleared along with the service's configuration, so the old address and secret do
// not stay on screen. The close request comes last, once the bindings have been told of the new
// state.
void ScreenDebugViewModel::useBuiltInConfig() {
  services_->buildConfig->resetDebugConfig();
  configUrl_.clear();
  configSecret_.clear();
  emit fieldsChanged();
  emit switchesChanged();
  emit closeRequested();
}

void ScreenDebugViewModel::setFigmaEnabled(bool value) {
  services_->figma->setFigmaEnabled(value);
  // Posted after the switch is stored, so a listener that asks the service on this event gets the
  // new value.
  services_->events->post(EventFigmaUpdate{});
  emit switchesChanged();
}

// Runs on edits of the field and hands the text to the service at once. fieldsChanged is left out,
// so bindings to figmaUrl are not read again during typing; the two slow-request editors below
// work the same way.
void ScreenDebugViewModel::editFigmaUrl(const QString& link) {
  figmaUrl_ = link;
  services_->figma->setFigmaUrl(link);
}

void ScreenDebugViewModel::setSlowRequests(bool value) {
  debug()->setSlowRequests(value);
  emit switchesChanged();
}

void ScreenDebugViewModel::editSlowRequestsUrl(const QString& text) {
  slowRequestsUrl_ = text;
  debug()->setSlowRequestsUrl(text);
}

void ScreenDebugViewModel::editSlowRequestsMs(const QString& text) {
  slowRequestsMs_ = text;
  debug()->setSlowRequestsMs(text);
}

// Takes no value, unlike the other switches: the service flips its own state, and
// savedLogsInFile() reads the result.
void ScreenDebugViewModel::switchSavedLogsInFile() {
  debug()->switchSavedLogsInFile();
  emit switchesChanged();
}

void ScreenDebugViewModel::reset() {
  AlertRequest alert;
  alert.title = resetText + QStringLiteral("?");
  alert.message = QStringLiteral("Токен и привязка к терминалу будут удалены.");
  alert.buttonText = resetText;
  // The confirming button returns this text as its result, and the callback below compares against
  // it.
  alert.onButtonTapResult = resetText;
  alert.secondaryButtonText = QStringLiteral("Отмена");
  // The callback holds the service pointer rather than this view model, so an answer given after
  // the screen has closed still works. The service must outlive the alert.
  ServiceAuth* auth = services_->auth;
  Dialogs::current().showAlert(std::move(alert), [auth](const DialogResult& result) {
    // Cancelling, or any result other than the confirming button's, leaves the token and the
    // pairing alone.
    if (!result.is(QVariant(resetText))) return;
    logI(QStringLiteral("Сброс токена и привязки с сервисного экрана"));
    auth->clearApp();
  });
}

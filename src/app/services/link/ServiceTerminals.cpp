/*
 * Holds the session with the terminals service: it connects, starts the live channel with the
 * broker settings from the reply, subscribes through the paired plugin and keeps that subscription
 * renewed. The stored reply carries the session timeout, which sets how old a subscription may get
 * before the timer renews it. That timer is single-shot, so renewal goes on only because each
 * outcome arms it again, hands over to the reconnect manager or leaves the retry to a popup. init
 * must run before connecting or subscribing, since both send the terminal id it loads.
 */
#include "app/services/link/ServiceTerminals.h"

#include "app/api/Request.h"
#include "app/api/TerminalsRestClient.h"
#include "app/dialogs/Dialogs.h"
#include "support/app/Registry.h"
#include "branding/config/Config.h"
#include "support/libs/logger/Log.h"
#include "app/models/link/ApiUnknownError.h"
#include "app/models/link/FailedSubscribeError.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServiceConnectionHealth.h"
#include "app/services/link/ServiceDevice.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceReconnectManager.h"
#include "support/tools/ToolsStorage.h"
#include "support/utils/DateTimeText.h"
#include "support/utils/ErrorText.h"
#include "support/utils/StdText.h"
#include "support/wrappers/WrapperPackageInfo.h"
#include "branding/config/SettingsKeys.h"

#include <QElapsedTimer>
#include <QUuid>
#include <cmath>

namespace {

QString timeOrNull(const std::optional<QDateTime>& time) {
  return time ? DateTimeText::iso8601(*time) : QStringLiteral("null");
}

template <class T>
std::exception_ptr firstErrorOrUnknown(const ResponseDetails<T>& details) {
  if (auto error = details.firstError()) return error;
  return std::make_exception_ptr(ApiUnknownError("Failed terminals connect"));
}

template <class T>
QString detailsText(const ResponseDetails<T>& details) {
  return QStringLiteral("ResponseDetails(isError: %1, error: %2)")
      .arg(details.isError ? QStringLiteral("true") : QStringLiteral("false"), ErrorText::of(details.firstError()));
}

// A session timeout outside 1 minute..7 days is reported once, on arrival, and dropped,
// so the default applies: 1e18 minutes would wrap around in the timer, -5 renew at once.
TerminalConfigData checkedConfigData(TerminalConfigData data) {
  // Both limits are themselves accepted: 1 and 10080 minutes (7 * 24 * 60) pass, 0 and 10081 are
  // dropped.
  constexpr int64_t kMinMinutes = 1;
  constexpr int64_t kMaxMinutes = 7 * 24 * 60;
  if (data.sessionTimeoutMinutes && (*data.sessionTimeoutMinutes < kMinMinutes || *data.sessionTimeoutMinutes > kMaxMinutes)) {
    logE(QStringLiteral("session_timeout_minutes[%1] вне диапазона [%2..%3], используется [%4]")
             .arg(*data.sessionTimeoutMinutes)
             .arg(kMinMinutes)
             .arg(kMaxMinutes)
             .arg(ServiceTerminals::kDefaultSessionTimeoutMinutes));
    data.sessionTimeoutMinutes.reset();
  }
  return data;
}

std::optional<ConnectResponse> checkedResponse(std::optional<ConnectResponse> response) {
  if (response && response->config.data)
    return response->copyWith(response->config.copyWith(checkedConfigData(*response->config.data)));
  return response;
}

QString boolText(const std::optional<bool>& value) {
  return value ? (*value ? QStringLiteral("true") : QStringLiteral("false")) : QStringLiteral("null");
}

}  // namespace

void ServiceTerminals::init() {
  auto& storage = di<ToolsStorage>();
  terminalId_ = storage.getString(SettingsKeys::terminalId.name);
  // The id is made once and stored, so later starts present the same terminal.
  if (terminalId_.isEmpty()) {
    terminalId_ = QUuid::createUuid().toString(QUuid::WithoutBraces);
    storage.putString(SettingsKeys::terminalId.name, terminalId_);
  }
  if (di<Config>().defaultSettingsPin.isEmpty())
    logE(QStringLiteral("Не задан default_settings_pin: пока терминал не передаст settings_pin, настройки и отладка закрыты"));
}

// Joins version 1.4 and build 27 as 1.4.27. A build without a version is not used alone, and a
// failed read gives an empty string, so connecting goes on without that attribute.
QString ServiceTerminals::versionLabel() {
  try {
    const WrapperPackageInfo& info = di<WrapperPackageInfo>();
    const QString version = info.getVersion().trimmed();
    const QString build = info.getBuildNumber().trimmed();
    if (version.isEmpty()) return QString();
    return build.isEmpty() ? version : version + u'.' + build;
  } catch (const std::exception& e) {
    logE(QStringLiteral("Connect: не удалось прочитать версию приложения"), e);
    return QString();
  }
}

// Renewal is due at three quarters of the session timeout, which leaves the last quarter for
// retries: 60 gives 45, 30 gives 23 (22.5 rounded away from zero). The smallest accepted timeout,
// 1, still gives 1 and not 0.
int ServiceTerminals::thresholdMinutes(int sessionTimeoutMinutes) {
  return static_cast<int>(std::lround(sessionTimeoutMinutes * 0.75));
}

std::vector<Attribute> ServiceTerminals::connectAttributes(const QString& deviceName) const {
  std::vector<Attribute> attributes;
  auto add = [&](const QString& key, const QString& value) {
    if (!value.isEmpty()) attributes.push_back({key.toStdString(), value.toStdString()});
  };
  add(QStringLiteral("Device.os"), QStringLiteral("windows"));
  add(QStringLiteral("Device.name"), deviceName);
  const QString version = versionLabel();
  if (version.isEmpty()) logI(QStringLiteral("Connect: версия приложения недоступна, атрибут App.*.Version пропущен"));
  add(QStringLiteral("App.vistel-app.Version"), version);
  add(QStringLiteral("Device.DeviceGuid"), terminalId_);
  // These attributes need a plugin payload; a connect before one has arrived sends just the device
  // and app ones.
  if (const auto& payload = di<ServicePayloads>().data()) {
    const TerminalInfo& info = payload->payload.terminalInfo;
    add(QStringLiteral("Iiko.Restaurant.Address"), StdText::of(info.restaurant.address));
    add(QStringLiteral("Iiko.Restaurant.CompanyName"), StdText::of(info.restaurant.companyName));
    add(QStringLiteral("Iiko.Restaurant.Name"), StdText::of(info.restaurant.name));
    add(QStringLiteral("Iiko.Terminal.Name"), StdText::of(info.terminal.name));
    add(QStringLiteral("Iiko.Terminal.Group.Id"), StdText::of(info.terminalGroup.id));
    add(QStringLiteral("Iiko.Terminal.Group.Name"), StdText::of(info.terminalGroup.name));
  }
  return attributes;
}

// Resolves when the live channel has started, not when the reply arrives. A request without data
// and a channel that fails to start both reject the result.
Future<ConnectResponse> ServiceTerminals::sendConnect(const ConnectOptions& options) {
  Promise<ConnectResponse> result;
  di<ServiceDevice>().getDeviceName().then([this, result, options](const QString& name) mutable {
    const ConnectData body{connectAttributes(name)};
    auto request = Request<ConnectResponse>::create(di<TerminalsRestClient>().sendConnect(terminalId_, body),
                                                    RequestFlags{true, options.showDefaultErrors});
    if (options.withProgressDialog) request->withProgressDialog();
    request->send().then([this, result, request](const ResponseDetails<ConnectResponse>& details) mutable {
      if (!details.data) {
        result.reject(firstErrorOrUnknown(details));
        return;
      }
      const ConnectResponse response = *details.data;
      // Stored before the channel starts, so the new configuration stays in place even if the
      // channel then fails and the future rejects.
      setData(response);
      startChannel(response.rabbitMqConfig).then(
          [result, response](const Done&) mutable { result.resolve(response); },
          [result](std::exception_ptr error) mutable { result.reject(error); });
    });
  });
  return result.future();
}

Future<ServiceTerminals::Done> ServiceTerminals::startChannel(const RabbitMQConfig& config) {
  if (!startChannel_) return Future<Done>::ofError(std::make_exception_ptr(std::logic_error("No live update channel")));
  return startChannel_(config);
}

// A completed task resolves with the response and an absent plugin connection resolves with
// nullopt, while a failed request, an uncompleted status or a context that throws rejects.
Future<std::optional<TaskResponse>> ServiceTerminals::sendSubscribe(const SubscribeOptions& options) {
  using Result = std::optional<TaskResponse>;
  Promise<Result> result;
  di<ServiceDevice>().getDeviceName().then([=, this](const QString& deviceName) mutable {
    const auto connection = di<ServicePayloads>().pluginConnection();
    // The timer path takes this nullopt as success and simply arms the next check. No renewal time
    // is stored here, so that check finds the subscription still due and tries again.
    if (!connection) {
      logE(QStringLiteral("sendSubscribe[") + options.source + QStringLiteral("] пропущен: pluginConnectionData == null"));
      di<ServiceConnectionHealth>().markSubscribeError(QStringLiteral("pluginConnectionData == null"), options.source);
      result.resolve(std::nullopt);
      return;
    }
    auto elapsed = std::make_shared<QElapsedTimer>();
    elapsed->start();
    logI(QStringLiteral("sendSubscribe[%1] старт terminalIdПлагина[%2] componentПлагина[%3] terminalIdЛокальный[%4]")
             .arg(options.source, StdText::of(connection->terminalId), StdText::of(connection->componentName), terminalId_));
    const Config& config = di<Config>();
    // Two identities are in play: the task is addressed to the plugin's component and terminal,
    // while the payload carries this terminal's own id, name and component key.
    const TaskData body{config.subscribeMethod.toStdString(), config.taskRelativeExpiration,
                        TaskPayload{terminalId_.toStdString(), deviceName.toStdString(), config.componentKey.toStdString()}};
    auto request = Request<TaskResponse>::create(
        di<TerminalsRestClient>().sendTask(StdText::of(connection->componentName), body, true, StdText::of(connection->terminalId)),
        RequestFlags{true, options.showDefaultErrors});
    if (options.withProgressDialog) request->withProgressDialog();
    // Naming `request` in the body makes [=] capture it, so the handler holds it until the reply
    // comes in.
    request->send().then([=, this](const ResponseDetails<TaskResponse>& details) mutable {
      (void)request;
      const qint64 ms = elapsed->elapsed();
      if (!details.data) {
        logE(QStringLiteral("sendSubscribe[%1] ошибка запроса elapsedMs[%2] details[%3]").arg(options.source).arg(ms).arg(detailsText(details)));
        di<ServiceConnectionHealth>().markSubscribeError(detailsText(details), options.source);
        result.reject(firstErrorOrUnknown(details));
        return;
      }
      const TaskResponse& response = *details.data;
      logI(QStringLiteral("sendSubscribe[%1] ответ status[%2] elapsedMs[%3]").arg(options.source).arg(response.status).arg(ms));
      // Data in the reply only means that the request went through; the task itself may have ended
      // in another status, which counts as a failed subscription.
      if (!response.isCompleted()) {
        const QString resultText = response.result ? StdText::of(response.result->dump()) : QStringLiteral("null");
        logE(QStringLiteral("sendSubscribe[%1] завершился неуспешно по статусу status[%2] result[%3]")
                 .arg(options.source).arg(response.status).arg(resultText));
        di<ServiceConnectionHealth>().markSubscribeError(
            QStringLiteral("status[%1] result[%2]").arg(response.status).arg(resultText), options.source);
        result.reject(std::make_exception_ptr(FailedSubscribeError(response.errorMessage())));
        return;
      }
      // The renewal is recorded before the context is applied. If applying it throws, the future
      // rejects, yet the subscription still counts as fresh at the next check.
      subscriptionErrorSince_.reset();
      subscriptionFailure_.clear();
      di<ServiceConnectionHealth>().markSubscribeSuccess(options.source);
      subscribedAt_ = clock_.now();
      subscribedSteady_ = clock_.steadyNow();
      if (options.restartTimerOnSuccess) startSubscriptionTimer();
      try {
        if (auto context = response.resultContext()) {
          di<ServiceAppContext>().setContext(*context);
          logI(QStringLiteral("sendSubscribe[%1] контекст применен terminalIdКонтекста[%2] currentIikoScreen[%3] orderOpened[%4]")
                   .arg(options.source, context->terminalId ? StdText::of(*context->terminalId) : QStringLiteral("null"),
                        context->currentIikoScreen ? StdText::of(*context->currentIikoScreen) : QStringLiteral("null"),
                        boolText(context->orderOpened)));
        }
      } catch (...) {
        result.reject(std::current_exception());
        return;
      }
      result.resolve(response);
    });
  });
  return result.future();
}

void ServiceTerminals::armTimer(std::chrono::milliseconds delay) {
  subscriptionTimer_ = clock_.singleShot(delay, [this] { onSubscriptionTimerFire(); });
}

// The period is how often freshness is checked, not how often a renewal is sent: with a 60-minute
// session, ticks pass without a request until the last renewal is more than 45 minutes old.
void ServiceTerminals::startSubscriptionTimer() {
  subscriptionTimer_.reset();
  const int period = di<Config>().subscriptionPeriodSeconds;
  logI(QStringLiteral("Запуск таймера подписки через [%1] сек последнееОбновление[%2]").arg(period).arg(timeOrNull(subscribedAt_)));
  armTimer(std::chrono::seconds(period));
}

void ServiceTerminals::onSubscriptionTimerFire() {
  // Without a connect reply there is no session to renew. The timer is not armed here, because
  // retries now belong to the reconnect manager.
  if (!connectData_) {
    logI(QStringLiteral("_onSubscriptionTimerFire: connectData == null, полный reconnect"));
    reconnectAll();
    return;
  }
  try {
    const int threshold = thresholdMinutes(sessionTimeoutMinutes());
    // This wall-clock time only feeds the log line.
    const QDateTime thresholdTime = clock_.now().addSecs(-60LL * threshold);
    logI(QStringLiteral("_onSubscriptionTimerFire таймаутСессииМинут[%1] порогВремени[%2] последнееОбновление[%3]")
             .arg(threshold)
             .arg(DateTimeText::iso8601(thresholdTime), timeOrNull(subscribedAt_)));
    // On the steady clock: after the wall clock is set back, the last renewal would look
    // recent for as long as the step, and renewals would stop meanwhile.
    if (subscribedSteady_ && clock_.steadyNow() - *subscribedSteady_ <= std::chrono::minutes(threshold)) {
      // An age of exactly the threshold still counts as fresh. When nothing has been subscribed
      // yet, this branch is passed over and a subscription is sent at once.
      logI(QStringLiteral("_onSubscriptionTimerFire пропуск sendSubscribe: подписка еще актуальна"));
      startSubscriptionTimer();
      return;
    }
    // Both outcomes arm the timer from these handlers, success for the normal period and failure
    // through handleTimerError, which is why restartTimerOnSuccess is off.
    sendSubscribe({.showDefaultErrors = false, .restartTimerOnSuccess = false, .source = sourceTimer})
        .then([this](const std::optional<TaskResponse>&) { startSubscriptionTimer(); },
              [this](std::exception_ptr error) { handleTimerError(error); });
  } catch (...) {
    handleTimerError(std::current_exception());
  }
}

// Keeps renewal going after a failure with another try after kRetryAfterFailure, until the
// failures have lasted long enough for an alert. From then on the popup offers the retry, and no
// timer is armed in this method.
void ServiceTerminals::handleTimerError(std::exception_ptr error) {
  di<ServiceConnectionHealth>().markSubscribeError(ErrorText::of(error), sourceTimerCallback);
  logE(QStringLiteral("_onSubscriptionTimerFire завершился с ошибкой, включаем восстановление"), ErrorText::of(error));
  // Must come before fail(): the time is taken only when no streak is running yet, so it marks the
  // first failure and not the latest.
  if (!subscriptionFailure_.isFailing()) subscriptionErrorSince_ = clock_.now();
  subscriptionFailure_.fail();
  const qint64 minutes = subscriptionFailure_.lasted().count();
  if (subscriptionFailure_.isDueForAlert()) {
    logE(QStringLiteral("Ошибка _onSubscriptionTimerFire не устранена за [60] минут, показываем popup"));
    showErrorAlert(error);
    return;
  }
  subscriptionTimer_.reset();
  logI(QStringLiteral("Восстановление _onSubscriptionTimerFire: повтор через [5] минут elapsedМинут[%1] лимитМинут[60]").arg(minutes));
  armTimer(kRetryAfterFailure);
}

void ServiceTerminals::showErrorAlert(std::exception_ptr error) {
  if (isErrorPopupShown_) return;
  auto& dialogs = Dialogs::current();
  if (dialogs.canShow()) {
    // Set before the dialog opens and lowered when its result arrives, so repeated failures do not
    // stack popups. The retry action runs the same check as the timer.
    isErrorPopupShown_ = true;
    dialogs.showAlert(AlertRequest::errorRetry(ErrorText::of(error), [this] { onSubscriptionTimerFire(); }),
                      [this](const DialogResult&) { isErrorPopupShown_ = false; });
    return;
  }
  // With nowhere to show the popup, the timed retry goes on, so recovery does not depend on a
  // screen being ready.
  logE(QStringLiteral("Не удалось показать popup: отсутствует контекст"));
  subscriptionTimer_.reset();
  armTimer(kRetryAfterFailure);
}

// The future resolves even if the reconnect fails or another one is already running, so it is no
// proof of a connection.
Future<ServiceTerminals::Done> ServiceTerminals::reconnectAll() {
  return di<ServiceReconnectManager>().runFullReconnect(sourceTimer);
}

void ServiceTerminals::setData(std::optional<ConnectResponse> response) {
  // The range check comes before the store, so later readers of connectData_ need not repeat it.
  // An empty response clears the stored one.
  response = checkedResponse(std::move(response));
  logI(QStringLiteral("Вызван ") + (response ? StdText::of(response->toLogString()) : QStringLiteral("null")));
  connectData_ = std::move(response);
}

void ServiceTerminals::updateConfig(const TerminalConfigData& data) {
  logI(QStringLiteral("data [") + StdText::of(data.toLogString()) + u']');
  // A configuration that arrives with no stored connect reply is logged and dropped. This is a
  // second way in for the session timeout, hence the same range check.
  if (connectData_) connectData_ = connectData_->copyWith(connectData_->config.copyWith(checkedConfigData(data)));
}

// Gives the default when the reply is absent, names no timeout or had one dropped as out of range.
// The cast to int relies on the 10080 limit, so a new write to connectData_ must pass the check
// too.
int ServiceTerminals::sessionTimeoutMinutes() const {
  // In range: checked when the configuration arrived.
  if (connectData_ && connectData_->config.data && connectData_->config.data->sessionTimeoutMinutes)
    return static_cast<int>(*connectData_->config.data->sessionTimeoutMinutes);
  return kDefaultSessionTimeoutMinutes;
}

// A pin from the terminal's configuration wins over the configured default; nullopt tells the
// caller that neither is set.
std::optional<QString> ServiceTerminals::getSettingsPin() const {
  if (connectData_ && connectData_->config.data && connectData_->config.data->settingsPin)
    return StdText::of(*connectData_->config.data->settingsPin);
  const QString& fallback = di<Config>().defaultSettingsPin;
  if (fallback.isEmpty()) return std::nullopt;
  return fallback;
}

// A timer left armed would find no connectData_ and start a full reconnect, so it is dropped
// together with the manager's pending retry, request and repeat. Clearing the failure state lets
// the next session start its own count towards an alert.
void ServiceTerminals::clear() {
  setData(std::nullopt);
  subscriptionTimer_.reset();
  di<ServiceReconnectManager>().cancelPending();
  subscriptionErrorSince_.reset();
  subscriptionFailure_.clear();
}

// Stops the same timers as clear() but leaves connectData_ in place, and lowers the popup flag
// without waiting for a dialog result.
void ServiceTerminals::onDispose() {
  subscriptionTimer_.reset();
  di<ServiceReconnectManager>().cancelPending();
  subscriptionErrorSince_.reset();
  subscriptionFailure_.clear();
  isErrorPopupShown_ = false;
}

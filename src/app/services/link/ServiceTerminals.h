#pragma once

#include "app/models/link/Attribute.h"
#include "app/models/link/ConnectResponse.h"
#include "app/models/link/RabbitMQConfig.h"
#include "app/models/link/TaskResponse.h"
#include "app/services/link/LastingFailure.h"
#include "support/utils/Clock.h"
#include "support/utils/Future.h"

#include <QDateTime>
#include <QString>
#include <functional>
#include <optional>

// This display's terminal id, the connect call, the subscription task and the timer that
// renews the subscription before the terminals service's session times out.
class ServiceTerminals {
 public:
  using Done = std::monostate;

  static constexpr std::chrono::seconds kRetryAfterFailure{300};
  static constexpr std::chrono::minutes kEscalation = LastingFailure::kAlertAfter;
  static constexpr int kDefaultSessionTimeoutMinutes = 240;
  static inline const QString sourceManual = QStringLiteral("ручной");
  static inline const QString sourceTimer = QStringLiteral("таймер");
  static inline const QString sourceTimerCallback = QStringLiteral("исключение_колбэка_таймера");

  // Starts the live update channel with the broker settings of a connect reply.
  using StartChannel = std::function<Future<Done>(const RabbitMQConfig&)>;

  // Without a channel (a session that only subscribes) every connect fails.
  explicit ServiceTerminals(Clock& clock = Clock::current(), StartChannel startChannel = {})
      : clock_(clock), startChannel_(std::move(startChannel)) {}

  void init();
  const QString& terminalId() const { return terminalId_; }

  struct ConnectOptions {
    // The request pipeline's own alert on a failure.
    bool showDefaultErrors = true;
    bool withProgressDialog = false;
  };
  struct SubscribeOptions {
    bool showDefaultErrors = true;
    bool restartTimerOnSuccess = true;
    // Names the caller in the log and the health counts.
    QString source = sourceManual;
    bool withProgressDialog = false;
  };

  Future<ConnectResponse> sendConnect(const ConnectOptions& options);
  Future<std::optional<TaskResponse>> sendSubscribe(const SubscribeOptions& options);
  void startSubscriptionTimer();
  Future<Done> reconnectAll();
  void setData(std::optional<ConnectResponse> response);
  void updateConfig(const TerminalConfigData& data);
  // The terminal's session timeout, or the default when it gave none (or none in range).
  int sessionTimeoutMinutes() const;
  // The terminal's settings PIN (empty only when its configuration sets it so), else the
  // deployment's default; none when neither exists.
  std::optional<QString> getSettingsPin() const;
  void clear();
  void onDispose();

  const std::optional<ConnectResponse>& connectData() const { return connectData_; }
  const std::optional<QDateTime>& subscriptionErrorSince() const { return subscriptionErrorSince_; }
  bool isErrorPopupShown() const { return isErrorPopupShown_; }
  bool isTimerArmed() const { return subscriptionTimer_ && subscriptionTimer_->isActive(); }

  // The attributes of the connect call, in their order, without empty values.
  std::vector<Attribute> connectAttributes(const QString& deviceName) const;
  // "1.4.2.57", "1.4.2" or "" when the version cannot be read.
  static QString versionLabel();
  // Session timeout × 0.75, halves away from zero.
  static int thresholdMinutes(int sessionTimeoutMinutes);

 private:
  Future<Done> startChannel(const RabbitMQConfig& config);
  void onSubscriptionTimerFire();
  void handleTimerError(std::exception_ptr error);
  void showErrorAlert(std::exception_ptr error);
  void armTimer(std::chrono::milliseconds delay);

  Clock& clock_;
  StartChannel startChannel_;
  QString terminalId_;
  std::optional<ConnectResponse> connectData_;
  std::unique_ptr<ClockTimer> subscriptionTimer_;
  // Wall times for the log; the spans are measured on the steady clock.
  std::optional<QDateTime> subscribedAt_;
  std::optional<SteadyTime> subscribedSteady_;
  std::optional<QDateTime> subscriptionErrorSince_;
  LastingFailure subscriptionFailure_{clock_};
  bool isErrorPopupShown_ = false;
};

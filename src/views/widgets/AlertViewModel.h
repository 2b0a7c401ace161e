#pragma once

#include "app/dialogs/AlertRequest.h"
#include "app/dialogs/DialogResult.h"
#include "support/tools/ToolsEventBus.h"
#include "support/utils/Clock.h"
#include "views/common/ViewServices.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>
#include <memory>

// What an open alert shows (texts prepared for the active design) and what its buttons do.
// With autoTapButtonAfter it counts down once a second on a badge ("m:ss"), presses its
// primary button at zero, and closes without a result as soon as a new context arrives
// while the context holder has one (the link works again).
class AlertViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Alerts are opened through Dialogs")
  Q_PROPERTY(ViewServices* services READ services CONSTANT)
  Q_PROPERTY(QString title READ title NOTIFY textsChanged)
  Q_PROPERTY(QString message READ message NOTIFY textsChanged)
  Q_PROPERTY(bool hasMessage READ hasMessage CONSTANT)
  Q_PROPERTY(QString debugText READ debugText CONSTANT)
  Q_PROPERTY(bool hasDebug READ hasDebug CONSTANT)
  Q_PROPERTY(bool isError READ isError CONSTANT)
  Q_PROPERTY(bool primaryDestructive READ primaryDestructive CONSTANT)
  Q_PROPERTY(QString errorLabel READ errorLabel NOTIFY textsChanged)
  Q_PROPERTY(QString buttonText READ buttonText NOTIFY textsChanged)
  Q_PROPERTY(QString secondaryButtonText READ secondaryButtonText NOTIFY textsChanged)
  Q_PROPERTY(bool hasSecondary READ hasSecondary CONSTANT)
  Q_PROPERTY(QString countdownText READ countdownText NOTIFY countdownChanged)
  Q_PROPERTY(bool hasCountdown READ hasCountdown NOTIFY countdownChanged)

 public:
  using Close = std::function<void(const DialogResult&)>;

  // Writes the alert's error-level log line; close() takes the alert's dialog down. Without
  // services the alert neither follows design updates nor closes when a context arrives.
  AlertViewModel(AlertRequest request, Close close, ViewServices* services, QObject* parent = nullptr);
  ~AlertViewModel() override;

  // The alert is on screen: the countdown (if any) starts now.
  void start();
  // The dialog went away in any way: the timer stops and the subscriptions end.
  void stop();

  ViewServices* services() const { return services_; }
  QString title() const;
  QString message() const { return request_.message.value_or(QString()); }
  bool hasMessage() const { return request_.message.has_value(); }
  QString debugText() const { return QStringLiteral("DEBUG:\n") + request_.debugMessage; }
  bool hasDebug() const { return !request_.debugMessage.isEmpty(); }
  bool isError() const { return request_.isError; }
  bool primaryDestructive() const { return request_.isPrimaryDestructive; }
  QString errorLabel() const;
  QString buttonText() const;
  QString secondaryButtonText() const;
  bool hasSecondary() const { return request_.secondaryButtonText.has_value(); }
  QString countdownText() const;
  bool hasCountdown() const { return remaining_.has_value(); }
  std::optional<int> remainingSeconds() const { return remaining_; }

  // "m:ss": 10 s is "0:10", 65 s is "1:05".
  static QString formatCountdown(int seconds);

  // Closes with the primary result, then runs onButtonTap.
  Q_INVOKABLE void pressPrimary();
  // Closes with no result; nothing else runs.
  Q_INVOKABLE void pressSecondary();
  // Enter: the primary button unless it is destructive; a destructive one is never the
  // default, so Enter then does nothing.
  void pressDefault();

 signals:
  void textsChanged();
  void countdownChanged();

 private:
  void tick();
  void onContextChanged();
  void clearCountdown();
  void logCreated() const;
  QString capsIfDesign(const QString& text) const;

  AlertRequest request_;
  Close close_;
  QPointer<ViewServices> services_;
  Clock& clock_;
  std::optional<int> remaining_;
  std::unique_ptr<ClockTimer> timer_;
  ScopedSubscription designSubscription_;
  ScopedSubscription contextSubscription_;
  bool open_ = true;
};

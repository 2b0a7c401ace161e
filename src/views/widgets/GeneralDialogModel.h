#pragma once

#include "app/dialogs/DialogResult.h"
#include "support/utils/Clock.h"
#include "views/widgets/AlertViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <chrono>
#include <functional>
#include <memory>

// One open modal dialog of the dialog frame: its route name, the named content it shows
// ("WidgetAlert", "DialogConnect", ...), whether the barrier, the close icon and a back
// request may close it, whether Enter has a button to press, and for alerts the alert's
// view model. Closes exactly once. For its first 300 ms it takes no keys: a key still held
// from the dialog before (Enter that confirmed the PIN) must not act on this one.
class GeneralDialogModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Dialogs are opened through Dialogs")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString contentName READ contentName CONSTANT)
  Q_PROPERTY(bool cancelable READ cancelable CONSTANT)
  Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)
  Q_PROPERTY(AlertViewModel* alert READ alert CONSTANT)
  Q_PROPERTY(bool acceptsKeys READ acceptsKeys NOTIFY acceptsKeysChanged)

 public:
  using Finish = std::function<void(GeneralDialogModel*, const DialogResult&)>;

  static constexpr std::chrono::milliseconds kKeyGrace{300};

  GeneralDialogModel(QString name, QString contentName, bool cancelable, Finish finish, QObject* parent = nullptr);
  ~GeneralDialogModel() override;

  QString name() const { return name_; }
  QString contentName() const { return contentName_; }
  bool cancelable() const { return cancelable_; }
  bool closing() const { return closing_; }
  AlertViewModel* alert() const { return alert_; }
  void setAlert(AlertViewModel* alert) { alert_ = alert; }
  // False for a dialog whose main button is destructive: Enter then presses nothing.
  bool hasDefault() const { return hasDefault_; }
  void setHasDefault(bool hasDefault) { hasDefault_ = hasDefault; }
  bool acceptsKeys() const { return acceptsKeys_; }

  // A tap on the dimmed background around the box, or on the close icon: a dismissal.
  Q_INVOKABLE void barrierTap();
  Q_INVOKABLE void closeTap();
  // The system back request (Escape): closes a cancelable dialog without a result.
  Q_INVOKABLE void backRequest();

  // Closes with this result unless already closed.
  void finish(const DialogResult& result);

 signals:
  void closingChanged();
  void acceptsKeysChanged();
  // Enter on a service dialog: its content presses its primary button.
  void acceptRequested();

 private:
  QString name_;
  QString contentName_;
  bool cancelable_;
  bool closing_ = false;
  bool hasDefault_ = true;
  bool acceptsKeys_ = false;
  std::unique_ptr<ClockTimer> keyGrace_;
  Finish finish_;
  QPointer<AlertViewModel> alert_;
};

#pragma once

#include "app/dialogs/DialogResult.h"
#include "views/widgets/AlertViewModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <functional>

// One open modal dialog of the dialog frame: its route name, the named content it shows
// ("WidgetAlert", "DialogConnect", ...), whether the barrier, the close icon and a back
// request may close it, and for alerts the alert's view model. Closes exactly once.
class GeneralDialogModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Dialogs are opened through Dialogs")
  Q_PROPERTY(QString name READ name CONSTANT)
  Q_PROPERTY(QString contentName READ contentName CONSTANT)
  Q_PROPERTY(bool cancelable READ cancelable CONSTANT)
  Q_PROPERTY(bool closing READ closing NOTIFY closingChanged)
  Q_PROPERTY(QObject* alert READ alertObject CONSTANT)

 public:
  using Finish = std::function<void(GeneralDialogModel*, const DialogResult&)>;

  GeneralDialogModel(QString name, QString contentName, bool cancelable, Finish finish, QObject* parent = nullptr);

  QString name() const { return name_; }
  QString contentName() const { return contentName_; }
  bool cancelable() const { return cancelable_; }
  bool closing() const { return closing_; }
  AlertViewModel* alert() const { return alert_; }
  QObject* alertObject() const;
  void setAlert(AlertViewModel* alert) { alert_ = alert; }

  // A tap on the dimmed background around the box, or on the close icon: a dismissal.
  Q_INVOKABLE void barrierTap();
  Q_INVOKABLE void closeTap();
  // The system back request (Escape): closes a cancelable dialog without a result.
  Q_INVOKABLE void backRequest();

  // Closes with this result unless already closed.
  void finish(const DialogResult& result);

 signals:
  void closingChanged();
  // Enter on a service dialog: its content presses its primary button.
  void acceptRequested();

 private:
  QString name_;
  QString contentName_;
  bool cancelable_;
  bool closing_ = false;
  Finish finish_;
  QPointer<AlertViewModel> alert_;
};

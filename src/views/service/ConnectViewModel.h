#pragma once

#include "app/models/payload/RootPayload.h"
#include "support/tools/ToolsEventBus.h"
#include "views/widgets/GeneralDialogModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The pairing dialog: the code field with its error line, and the button that pairs the
// display by the code. Pressing it (or Enter) makes sure a token exists, asks the payloads
// service for the code's pairing (404: the error line; any other failure: the default
// alert), asks the operator to confirm the restaurant, then stores the pairing, connects,
// starts the subscription, closes every dialog and shows the status dialog. One run at a
// time: a second press while one runs does nothing.
class ConnectViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(GeneralDialogModel* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
  Q_PROPERTY(QString title READ title NOTIFY textsChanged)
  Q_PROPERTY(QString message READ message NOTIFY textsChanged)
  Q_PROPERTY(QString hint READ hint NOTIFY textsChanged)
  Q_PROPERTY(QString buttonText READ buttonText NOTIFY textsChanged)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
  Q_PROPERTY(bool isCodeError READ isCodeError NOTIFY codeErrorChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY codeErrorChanged)
  Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY buttonEnabledChanged)

 public:
  explicit ConnectViewModel(QObject* parent = nullptr);

  GeneralDialogModel* dialog() const { return dialog_; }
  void setDialog(GeneralDialogModel* dialog);

  QString title() const;
  QString message() const;
  QString hint() const;
  QString buttonText() const;
  QString code() const { return code_; }
  // Every edit clears the error line.
  void setCode(const QString& code);
  bool isCodeError() const { return isCodeError_; }
  QString errorText() const;
  bool buttonEnabled() const { return !code_.isEmpty() && !busy_; }
  bool busy() const { return busy_; }

  // The button, or Enter in the dialog.
  Q_INVOKABLE void accept();

 signals:
  void dialogChanged();
  void textsChanged();
  void codeChanged();
  void codeErrorChanged();
  void buttonEnabledChanged();

 private:
  bool isOpen() const { return dialog_ && !dialog_->closing(); }
  void setBusy(bool busy);
  void setCodeError(bool error);
  void requestPayload(const QString& code);
  void confirm(const RootPayload& payload);
  void pair(const RootPayload& payload);

  QPointer<GeneralDialogModel> dialog_;
  ScopedSubscription designSubscription_;
  QString code_;
  bool isCodeError_ = false;
  bool busy_ = false;
};

#pragma once

#include "app/models/payload/RootPayload.h"
#include "app/services/pairing/ServicePairing.h"
#include "support/tools/ToolsEventBus.h"
#include "support/utils/Clock.h"
#include "views/common/ViewServices.h"
#include "views/widgets/GeneralDialogModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The pairing dialog: the code field with its error line under it, and the button that
// pairs the display by the code. Pressing it (or Enter) hands the code to the pairing
// service and shows how that ended: a wrong code on the error line, a lockout with its
// countdown, or, once paired, the status dialog in place of every dialog. The dialog asks
// the operator to confirm the restaurant when the service wants it. One run at a time: a
// second press while one runs does nothing; cancelling the progress overlay ends the run
// at once. After five wrong codes in a row code entry is refused for 30 s.
class ConnectViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(GeneralDialogModel* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
  Q_PROPERTY(QString title READ title NOTIFY textsChanged)
  Q_PROPERTY(QString message READ message NOTIFY textsChanged)
  Q_PROPERTY(QString hint READ hint NOTIFY textsChanged)
  Q_PROPERTY(QString buttonText READ buttonText NOTIFY textsChanged)
  Q_PROPERTY(QString code READ code WRITE setCode NOTIFY codeChanged)
  Q_PROPERTY(int maxCodeLength READ maxCodeLength CONSTANT)
  Q_PROPERTY(bool isCodeError READ isCodeError NOTIFY codeErrorChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY codeErrorChanged)
  Q_PROPERTY(bool locked READ locked NOTIFY codeErrorChanged)
  Q_PROPERTY(bool buttonEnabled READ buttonEnabled NOTIFY buttonEnabledChanged)
  Q_PROPERTY(bool busy READ busy NOTIFY buttonEnabledChanged)

 public:
  explicit ConnectViewModel(QObject* parent = nullptr);
  ~ConnectViewModel() override;

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  GeneralDialogModel* dialog() const { return dialog_; }
  void setDialog(GeneralDialogModel* dialog);

  QString title() const;
  QString message() const;
  QString hint() const;
  QString buttonText() const;
  QString code() const { return code_; }
  static int maxCodeLength();
  // Every edit clears the "wrong code" line (not a running lockout's countdown).
  void setCode(const QString& code);
  bool isCodeError() const { return isCodeError_; }
  // The line under the field: "wrong code", the lockout's countdown, or nothing.
  QString errorText() const { return errorText_; }
  bool locked() const { return locked_; }
  bool buttonEnabled() const { return !code_.isEmpty() && !busy_ && !locked_; }
  bool busy() const { return busy_; }

  // The button, or Enter in the dialog.
  Q_INVOKABLE void accept();

 signals:
  void servicesChanged();
  void dialogChanged();
  void textsChanged();
  void codeChanged();
  void codeErrorChanged();
  void buttonEnabledChanged();

 private:
  bool isOpen() const { return dialog_ && !dialog_->closing(); }
  bool isCurrent(int run) const { return run == run_; }
  void setBusy(bool busy);
  void setCodeError(bool error);
  void setErrorLine(bool isError, const QString& text);
  static Future<bool> askToConfirm(const RootPayload& payload);
  void finish(ServicePairing::CodeResult result);
  void showStatus();
  bool isLocked() const;
  void showLockout();
  void tick();

  Clock& clock_;
  QPointer<ViewServices> services_;
  QPointer<GeneralDialogModel> dialog_;
  ScopedSubscription designSubscription_;
  QString code_;
  bool isCodeError_ = false;
  QString errorText_;
  bool locked_ = false;
  bool busy_ = false;
  // Counts presses: what an earlier, cancelled press answers late changes nothing.
  int run_ = 0;
  std::unique_ptr<ClockTimer> ticker_;
};

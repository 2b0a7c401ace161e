#pragma once

#include "app/dialogs/Dialogs.h"
#include "support/tools/ToolsFlushbar.h"
#include "support/tools/ToolsProgressIndicator.h"
#include "support/utils/Clock.h"
#include "views/common/ViewServices.h"
#include "views/widgets/DialogStackModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>
#include <vector>

class GeneralDialogModel;

// The screen's side of Dialogs: while it exists it is the registered Dialogs, and it holds
// what the dialog layer draws over every screen: the stack of open dialogs (alerts and the
// named service dialogs), the progress overlay and the notices.
class DialogHost : public QObject, public Dialogs {
  Q_OBJECT
  QML_ELEMENT
  // What the alerts follow: design updates, the arrival of a context.
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged)
  Q_PROPERTY(DialogStackModel* dialogs READ dialogs CONSTANT)
  Q_PROPERTY(bool progressShown READ progressShown NOTIFY progressShownChanged)
  Q_PROPERTY(QVariantList notices READ notices NOTIFY noticesChanged)

 public:
  // How long a closed dialog stays for its fade-out.
  static constexpr std::chrono::milliseconds kTransition{200};
  static constexpr QRgb kMessageColor = 0x8FC056;

  explicit DialogHost(QObject* parent = nullptr);
  ~DialogHost() override;

  bool canShow() const override { return true; }
  void showAlert(AlertRequest alert, ResultHandler onClosed = {}) override;
  int showProgress(bool cancelable, std::function<void()> onCancel) override;
  void hideProgress(int key) override;
  void showNotice(const QString& text, NoticeKind kind) override;
  void openRoute(const QString& route, bool cancelable, ResultHandler onClosed = {}) override;
  void clearBackStack() override;

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  DialogStackModel* dialogs() { return &stack_; }
  bool progressShown() const { return progress_.isShown(); }
  QVariantList notices() const;
  ToolsProgressIndicator& progress() { return progress_; }
  ToolsFlushbar& flushbar() { return flushbar_; }

  // The named content of a dialog route ("connect" -> "DialogConnect"), empty when unknown.
  static QString contentOfRoute(const QString& route);
  // Whether Enter may press the route's main button: not when that button is destructive.
  static bool routeHasDefault(const QString& route);

  // The system back request (Escape): the progress overlay takes it while shown, else the
  // topmost dialog once its first 300 ms are over.
  Q_INVOKABLE void backRequest();
  // Enter: the topmost dialog's default button (an alert's primary button, a service
  // dialog's accept) unless that button is destructive or the dialog is younger than
  // 300 ms. The view never passes an auto-repeated key.
  Q_INVOKABLE void acceptRequest();
  Q_INVOKABLE void closeNotice(int key);

 signals:
  void servicesChanged();
  void progressShownChanged();
  void noticesChanged();

 private:
  GeneralDialogModel* open(const QString& name, const QString& content, bool cancelable, ResultHandler onClosed);
  void closed(GeneralDialogModel* dialog);
  void removeNow(GeneralDialogModel* dialog);

  Clock& clock_;
  QPointer<ViewServices> services_;
  DialogStackModel stack_;
  ToolsProgressIndicator progress_;
  ToolsFlushbar flushbar_;
  std::vector<std::pair<GeneralDialogModel*, std::unique_ptr<ClockTimer>>> removals_;
};

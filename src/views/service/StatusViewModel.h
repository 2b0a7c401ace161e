#pragma once

#include "support/tools/ToolsEventBus.h"
#include "views/common/ViewServices.h"
#include "views/widgets/GeneralDialogModel.h"

#include <QObject>
#include <QPointer>
#include <QtQml/qqmlregistration.h>

// The status dialog: the paired terminal and restaurant, and the button that unpairs.
class StatusViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(GeneralDialogModel* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
  Q_PROPERTY(QString title READ title NOTIFY textsChanged)
  Q_PROPERTY(QString message READ message NOTIFY textsChanged)
  Q_PROPERTY(QString buttonText READ buttonText NOTIFY textsChanged)

 public:
  explicit StatusViewModel(QObject* parent = nullptr);

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  GeneralDialogModel* dialog() const { return dialog_; }
  void setDialog(GeneralDialogModel* dialog);

  QString title() const;
  QString message() const;
  QString buttonText() const;

  // The button (never Enter): closes the status dialog and starts unpairing.
  Q_INVOKABLE void accept();

  // Asks the operator to confirm; on "true" forgets the pairing, the connect data and the
  // context (the screen redraws empty), closes every dialog and asks for a new code.
  // Lives on in the alert's handler, not in the closed dialog.
  static void startUnpairing(ViewServices& services);

 signals:
  void servicesChanged();
  void dialogChanged();
  void textsChanged();

 private:
  QPointer<ViewServices> services_;
  QPointer<GeneralDialogModel> dialog_;
  ScopedSubscription designSubscription_;
};

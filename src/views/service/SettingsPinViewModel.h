#pragma once

#include "support/tools/ToolsEventBus.h"
#include "support/utils/Clock.h"
#include "views/common/ViewServices.h"
#include "views/widgets/GeneralDialogModel.h"

#include <QObject>
#include <QPointer>
#include <QVariantList>
#include <QtQml/qqmlregistration.h>
#include <memory>

// The settings PIN dialog. The hidden field takes digits only, four at most; the screen
// faces the guest, so the cells show a dot per typed digit, never the digit. Pressing the
// button (or Enter) closes the dialog with "true" for the terminal's PIN, otherwise shows
// the error; after five wrong PINs in a row input is refused for 30 s with a countdown.
class SettingsPinViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(ViewServices* services READ services WRITE setServices NOTIFY servicesChanged REQUIRED)
  Q_PROPERTY(GeneralDialogModel* dialog READ dialog WRITE setDialog NOTIFY dialogChanged)
  Q_PROPERTY(QString title READ title NOTIFY textsChanged)
  Q_PROPERTY(QString buttonText READ buttonText NOTIFY textsChanged)
  // What the hidden field holds; the view writes every edit through setInput.
  Q_PROPERTY(QString input READ input NOTIFY inputChanged)
  Q_PROPERTY(int digitCount READ digitCount NOTIFY inputChanged)
  Q_PROPERTY(QString errorText READ errorText NOTIFY errorTextChanged)
  Q_PROPERTY(bool locked READ locked NOTIFY lockedChanged)

 public:
  static constexpr int kCells = 4;

  explicit SettingsPinViewModel(QObject* parent = nullptr);
  ~SettingsPinViewModel() override;

  ViewServices* services() const { return services_; }
  void setServices(ViewServices* services);
  GeneralDialogModel* dialog() const { return dialog_; }
  void setDialog(GeneralDialogModel* dialog);

  QString title() const;
  QString buttonText() const;
  QString input() const { return input_; }
  int digitCount() const { return static_cast<int>(input_.size()); }
  QString errorText() const { return errorText_; }
  bool locked() const;

  // An edit of the hidden field: keeps the decimal digits, at most four; refused while
  // locked. Any accepted change clears the error. Returns what the field now holds.
  Q_INVOKABLE QString setInput(const QString& text);
  // The button, or Enter in the dialog.
  Q_INVOKABLE void accept();

 signals:
  void servicesChanged();
  void dialogChanged();
  void textsChanged();
  void inputChanged();
  void errorTextChanged();
  void lockedChanged();
  // The app came back to the front from anything but a passing inactive state (another
  // window took the screen): the hidden field takes the keyboard again.
  void refocusRequested();

 private:
  void applicationStateChanged(Qt::ApplicationState state);
  void setErrorText(const QString& text);
  void showLockout();
  void tick();

  Clock& clock_;
  QPointer<ViewServices> services_;
  QPointer<GeneralDialogModel> dialog_;
  ScopedSubscription designSubscription_;
  QString input_;
  QString errorText_;
  bool lockShown_ = false;
  Qt::ApplicationState applicationState_;
  std::unique_ptr<ClockTimer> ticker_;
};

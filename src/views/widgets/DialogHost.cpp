/*
 * Opens, stacks and removes the dialogs, and forwards progress and notices to their own tools.
 * Each dialog is created by open(), fully set up, and only then appended to the stack, where the
 * view picks it up. Closing runs the other way: the caller's handler gets the result at once,
 * while the frame stays in the stack until a timer removes it. Back and Enter go to the progress
 * overlay first, then to the topmost dialog that is not closing.
 */
#include "views/widgets/DialogHost.h"

#include "support/libs/logger/Log.h"
#include "views/widgets/AlertViewModel.h"
#include "views/widgets/GeneralDialogModel.h"

#include <QVariantMap>
#include <algorithm>

DialogHost::DialogHost(QObject* parent)
    : QObject(parent), clock_(Clock::current()), stack_(this), progress_(clock_), flushbar_(clock_) {
  flushbar_.setMessageColor(QColor::fromRgb(kMessageColor));
  progress_.setOnChanged([this] { emit progressShownChanged(); });
  flushbar_.setOnChanged([this] { emit noticesChanged(); });
  // The view owns the host; the app's services only point at it.
  Dialogs::install(*this);
}

DialogHost::~DialogHost() {
  // Withdrawn first, so that nobody reaches a host that is being torn down; the pending removal
  // timers go next, while the stack they refer to still exists.
  Dialogs::withdraw(*this);
  removals_.clear();
}

void DialogHost::setServices(ViewServices* services) {
  if (services_ == services) return;
  services_ = services;
  emit servicesChanged();
}

QString DialogHost::contentOfRoute(const QString& route) {
  if (route == u"connect") return QStringLiteral("DialogConnect");
  if (route == u"settings_pin") return QStringLiteral("DialogSettingsPin");
  if (route == u"status") return QStringLiteral("DialogStatus");
  if (route == u"ScreenDebug") return QStringLiteral("ScreenDebug");
  return {};
}

bool DialogHost::routeHasDefault(const QString& route) {
  // The status dialog's only button unpairs.
  return route != u"status";
}

// Returns the dialog without stacking it, so the caller can finish setting it up first. The host
// is its parent and owns it until removeNow().
GeneralDialogModel* DialogHost::open(const QString& name, const QString& content, bool cancelable, ResultHandler onClosed) {
  auto* dialog = new GeneralDialogModel(
      name, content, cancelable,
      [this, onClosed = std::move(onClosed)](GeneralDialogModel* closing, const DialogResult& result) {
        // The removal is scheduled before the handler runs, so a handler that opens another dialog
        // or clears the stack finds this one already on its way out.
        closed(closing);
        if (onClosed) onClosed(result);
      },
      this);
  return dialog;
}

void DialogHost::showAlert(AlertRequest alert, ResultHandler onClosed) {
  // Read before the alert is moved into its view model.
  const bool cancelable = alert.isCancelable;
  GeneralDialogModel* dialog = open(QStringLiteral("alert"), QStringLiteral("WidgetAlert"), cancelable, std::move(onClosed));
  // The model is a child of the dialog, so the raw pointer in its close callback stays valid as
  // long as the model does.
  auto* model = new AlertViewModel(
      std::move(alert), [dialog](const DialogResult& result) { dialog->finish(result); }, services_, dialog);
  // Set before append(), because the property is declared CONSTANT and the view would not be told
  // of a later change.
  dialog->setAlert(model);
  stack_.append(dialog);
  model->start();
}

void DialogHost::openRoute(const QString& route, bool cancelable, ResultHandler onClosed) {
  const QString content = contentOfRoute(route);
  if (content.isEmpty()) {
    logE(QStringLiteral("Неизвестный route[") + route.left(100) + u']');
    // An unknown route still answers its caller, as if the dialog had been dismissed at once.
    if (onClosed) onClosed(DialogResult::none());
    return;
  }
  logI(QStringLiteral("route[") + route + QStringLiteral("] isCancelable[") + (cancelable ? "true" : "false") + u']');
  GeneralDialogModel* dialog = open(route, content, cancelable, std::move(onClosed));
  // The status route gets false here, so Enter cannot start unpairing.
  dialog->setHasDefault(routeHasDefault(route));
  stack_.append(dialog);
}

void DialogHost::closed(GeneralDialogModel* dialog) {
  // The frame fades out before it goes; the result is delivered at once.
  removals_.emplace_back(dialog, clock_.singleShot(kTransition, [this, dialog] { removeNow(dialog); }));
}

void DialogHost::removeNow(GeneralDialogModel* dialog) {
  std::unique_ptr<ClockTimer> timer;  // may be the one calling us: it goes when this call ends
  const auto found = std::find_if(removals_.begin(), removals_.end(), [dialog](const auto& r) { return r.first == dialog; });
  if (found != removals_.end()) {
    timer = std::move(found->second);
    removals_.erase(found);
  }
  // The row leaves the model before the dialog is deleted, so the view has no frame left for it;
  // deleteLater() waits until calls still running on the dialog have returned.
  stack_.remove(dialog);
  dialog->deleteLater();
}

int DialogHost::showProgress(bool cancelable, std::function<void()> onCancel) {
  return progress_.show(cancelable, std::move(onCancel));
}

void DialogHost::hideProgress(int key) {
  progress_.hide(key);
}

void DialogHost::showNotice(const QString& text, NoticeKind kind) {
  if (kind == NoticeKind::Error) flushbar_.showError(text);
  else flushbar_.showMessage(text);
}

// Rebuilt on each read as plain maps, the form in which QML can use the entries.
QVariantList DialogHost::notices() const {
  QVariantList list;
  for (const auto& notice : flushbar_.notices())
    list.append(QVariantMap{{QStringLiteral("key"), notice.key},
                            {QStringLiteral("text"), notice.text},
                            {QStringLiteral("color"), notice.color},
                            {QStringLiteral("textColor"), QColor(Qt::white)}});
  return list;
}

void DialogHost::closeNotice(int key) {
  flushbar_.close(key);
}

void DialogHost::backRequest() {
  if (progress_.isShown()) {
    // The overlay takes the request even if it does not close on it; the dialogs beneath never see
    // it.
    progress_.backRequest();
    return;
  }
  GeneralDialogModel* top = stack_.top();
  if (top && top->acceptsKeys()) top->backRequest();
}

void DialogHost::acceptRequest() {
  // While progress is shown Enter is swallowed, so it cannot press a button under the overlay.
  if (progress_.isShown()) return;
  GeneralDialogModel* top = stack_.top();
  if (!top || !top->acceptsKeys()) return;
  // Alerts decide for themselves through their destructive flag; hasDefault() matters only for
  // service dialogs.
  if (AlertViewModel* alert = top->alert()) alert->pressDefault();
  else if (top->hasDefault()) emit top->acceptRequested();
}

void DialogHost::clearBackStack() {
  // Top first, so that every dialog's handler sees the ones above it already gone.
  while (GeneralDialogModel* top = stack_.top()) top->finish(DialogResult::none());
}

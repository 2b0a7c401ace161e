/*
 * Checks a typed PIN against the guard and closes the dialog with the confirm result when it is
 * accepted. setInput() filters what is typed, accept() passes the kept digits to the guard, and a
 * wrong PIN or a lockout ends up on the error line. During a lockout a one-second timer runs
 * tick(), which rewrites the remaining time and unlocks the input once the guard is free again.
 */
#include "views/service/SettingsPinViewModel.h"

#include "app/services/pairing/SettingsPinGuard.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/translate/AppTranslates.h"
#include "views/service/StaffDialogTexts.h"

#include <QGuiApplication>

SettingsPinViewModel::SettingsPinViewModel(QObject* parent)
    : QObject(parent), clock_(Clock::current()), applicationState_(QGuiApplication::applicationState()) {
  if (qGuiApp) connect(qGuiApp, &QGuiApplication::applicationStateChanged, this, &SettingsPinViewModel::applicationStateChanged);
}

void SettingsPinViewModel::applicationStateChanged(Qt::ApplicationState state) {
  const Qt::ApplicationState previous = applicationState_;
  applicationState_ = state;
  // Coming back from hidden or suspended straight to active asks for the focus again; a change
  // from inactive to active does not. The earlier state has to be saved before it is overwritten
  // above.
  if (state == Qt::ApplicationActive && previous != Qt::ApplicationInactive) emit refocusRequested();
}

SettingsPinViewModel::~SettingsPinViewModel() = default;

void SettingsPinViewModel::setServices(ViewServices* services) {
  if (services_ == services) return;
  services_ = services;
  designSubscription_.reset();
  if (services_ && services_->events)
    designSubscription_ = services_->events->subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit textsChanged(); });
  emit servicesChanged();
  // Opened while a lockout still runs: say so at once.
  if (services_ && services_->settingsPinGuard && services_->settingsPinGuard->isLocked()) showLockout();
}

void SettingsPinViewModel::setDialog(GeneralDialogModel* dialog) {
  if (dialog_ == dialog) return;
  dialog_ = dialog;
  emit dialogChanged();
}

QString SettingsPinViewModel::title() const {
  return Translates::toUpperCaseIfDefault(AppTranslates::settingsPinTitle);
}

QString SettingsPinViewModel::buttonText() const {
  return Translates::toUpperCaseIfDefault(AppTranslates::settingsPinAction);
}

bool SettingsPinViewModel::locked() const {
  return lockShown_;
}

QString SettingsPinViewModel::setInput(const QString& text) {
  if (lockShown_) {
    emit inputChanged();  // the field goes back to what it held
    return input_;
  }
  QString digits;
  // Given room for them, 12a3 becomes 123; digits past kCells are dropped.
  for (const QChar c : text) {
    if (digits.size() == kCells) break;
    if (c >= u'0' && c <= u'9') digits += c;
  }
  // A filtered-out key leaves digits equal to input_, so the error line stays until the PIN really
  // changes.
  if (digits != input_) {
    input_ = digits;
    setErrorText(QString());
  }
  // Sent even when nothing changed, so the field drops characters that were filtered out.
  emit inputChanged();
  return input_;
}

void SettingsPinViewModel::accept() {
  // Without its guard the dialog opens nothing: staff settings stay closed.
  if (!dialog_ || dialog_->closing() || !services_ || !services_->settingsPinGuard) return;
  switch (services_->settingsPinGuard->check(input_)) {
    case SettingsPinGuard::Outcome::Accepted:
      dialog_->finish(DialogResult::of(StaffDialogTexts::confirmResult()));
      return;
    case SettingsPinGuard::Outcome::Rejected:
      setErrorText(Translates::toString(AppTranslates::settingsPinErrorCode));
      return;
    case SettingsPinGuard::Outcome::Locked:
      showLockout();
      return;
  }
}

void SettingsPinViewModel::setErrorText(const QString& text) {
  if (text == errorText_) return;
  errorText_ = text;
  emit errorTextChanged();
}

void SettingsPinViewModel::showLockout() {
  // The typed digits go before the lock is shown, and setInput() then keeps the field empty until
  // tick() unlocks it.
  input_.clear();
  emit inputChanged();
  if (!lockShown_) {
    lockShown_ = true;
    emit lockedChanged();
  }
  // Shows the countdown at once; the timer's first call comes a second later.
  tick();
  ticker_ = clock_.periodic(std::chrono::seconds(1), [this] { tick(); });
}

void SettingsPinViewModel::tick() {
  if (!services_ || !services_->settingsPinGuard) return;
  auto& guard = *services_->settingsPinGuard;
  if (!guard.isLocked()) {
    if (ticker_) ticker_->cancel();  // may be the caller: it goes with the next lockout or the dialog
    // Lowered before the signals, so a slot that reads locked() on errorTextChanged already sees
    // the dialog unlocked.
    lockShown_ = false;
    setErrorText(QString());
    emit lockedChanged();
    return;
  }
  const QString seconds = QString::number(guard.remainingSeconds());
  setErrorText(StaffDialogTexts::fill(Translates::toString(AppTranslates::settingsPinLocked), {seconds}));
}

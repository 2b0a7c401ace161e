/*
 * Takes a typed code through pairing and shows the outcome in the dialog. accept() starts a
 * numbered run, the pairing service asks back through two callbacks, and finish() turns the result
 * into an error line, a countdown or the status dialog. The lockout itself lives in the guard;
 * locked_ is what the dialog shows of it, raised by showLockout() and lowered by tick(). Texts are
 * looked up on each read, so textsChanged is enough after a design update.
 */
#include "views/service/ConnectViewModel.h"

#include "app/dialogs/Dialogs.h"
#include "app/services/pairing/PairingCodeGuard.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/translate/AppTranslates.h"
#include "views/service/StaffDialogTexts.h"

ConnectViewModel::ConnectViewModel(QObject* parent) : QObject(parent), clock_(Clock::current()) {}

void ConnectViewModel::setServices(ViewServices* services) {
  if (services_ == services) return;
  services_ = services;
  designSubscription_.reset();
  if (services_ && services_->events)
    designSubscription_ = services_->events->subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit textsChanged(); });
  emit servicesChanged();
  // Opened while a lockout still runs: say so at once.
  if (isLocked()) showLockout();
}

bool ConnectViewModel::isLocked() const {
  // Without its guard or its pairing service the dialog pairs nothing: it fails closed.
  return !services_ || !services_->pairingCodeGuard || !services_->pairing || services_->pairingCodeGuard->isLocked();
}

ConnectViewModel::~ConnectViewModel() = default;

void ConnectViewModel::setDialog(GeneralDialogModel* dialog) {
  if (dialog_ == dialog) return;
  dialog_ = dialog;
  emit dialogChanged();
}

QString ConnectViewModel::title() const {
  return Translates::toUpperCaseIfDefault(AppTranslates::dialogConnectTitle);
}

QString ConnectViewModel::message() const {
  return Translates::toString(AppTranslates::dialogConnectMessage);
}

QString ConnectViewModel::hint() const {
  return Translates::toUpperCaseIfDefault(AppTranslates::dialogConnectFieldHint);
}

QString ConnectViewModel::buttonText() const {
  return Translates::toUpperCaseIfDefault(AppTranslates::dialogConnectButton);
}

int ConnectViewModel::maxCodeLength() {
  return PairingCodeGuard::kMaxCodeLength;
}

void ConnectViewModel::setCode(const QString& text) {
  const QString code = text.left(maxCodeLength());
  if (code == code_) return;
  // Taken before code_ changes, so the signal goes out just when the button flips, as from an
  // empty code to one character.
  const bool wasEnabled = buttonEnabled();
  code_ = code;
  emit codeChanged();
  if (!locked_) setCodeError(false);
  if (wasEnabled != buttonEnabled()) emit buttonEnabledChanged();
}

void ConnectViewModel::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit buttonEnabledChanged();
}

void ConnectViewModel::setCodeError(bool error) {
  setErrorLine(error, error ? Translates::toString(AppTranslates::dialogConnectErrorCode) : QString());
}

// Both values are compared because a countdown changes the text alone, from 30 to 29 say, while
// the error flag stays true.
void ConnectViewModel::setErrorLine(bool isError, const QString& text) {
  if (isError == isCodeError_ && text == errorText_) return;
  isCodeError_ = isError;
  errorText_ = text;
  emit codeErrorChanged();
}

void ConnectViewModel::accept() {
  if (code_.isEmpty() || busy_ || !isOpen()) return;
  // The guard is asked afresh, as a lockout may have begun since the dialog last looked. Passing
  // this check also means that services_ and its pairing service exist for the call below.
  if (isLocked()) return showLockout();
  const int run = ++run_;
  setBusy(true);
  QPointer<ConnectViewModel> self(this);
  // The first callback tells whether the run is still wanted: this object lives, no later press
  // has begun and the dialog is open. self turns null when the object is destroyed, so a late
  // answer touches nothing.
  ServicePairing::Asker asker{[self, run] { return self && self->isCurrent(run) && self->isOpen(); },
                              [](const RootPayload& payload) { return askToConfirm(payload); }};
  services_->pairing->pairByCode(code_, std::move(asker)).then([self, run](const ServicePairing::CodeResult& result) {
    if (self && self->isCurrent(run)) self->finish(result);
  });
}

Future<bool> ConnectViewModel::askToConfirm(const RootPayload& payload) {
  Promise<bool> answer;
  // A dismissal, the cancel button or Escape leave the dialog as it was, code included.
  Dialogs::current().showAlert(StaffDialogTexts::connectConfirm(payload), [answer](const DialogResult& result) mutable {
    // Any result other than the confirm one resolves the answer to false.
    answer.resolve(result.is(StaffDialogTexts::confirmResult()));
  });
  return answer.future();
}

void ConnectViewModel::finish(ServicePairing::CodeResult result) {
  switch (result) {
    case ServicePairing::CodeResult::WrongCode:
      setCodeError(true);
      break;
    case ServicePairing::CodeResult::Locked:
      showLockout();
      break;
    case ServicePairing::CodeResult::Paired:
      // Busy is lifted before the status dialog is opened. If this dialog was closed meanwhile, no
      // status dialog follows.
      setBusy(false);
      if (isOpen()) showStatus();
      return;
    case ServicePairing::CodeResult::Stopped:
      break;
  }
  setBusy(false);
}

void ConnectViewModel::showStatus() {
  auto& dialogs = Dialogs::current();
  dialogs.clearBackStack();
  if (dialogs.canShow()) dialogs.openRoute(QStringLiteral("status"), true);
}

void ConnectViewModel::showLockout() {
  if (!locked_) {
    locked_ = true;
    emit buttonEnabledChanged();
  }
  tick();
  // tick() may find the lock already over and lower locked_, and then no timer is needed.
  // Assigning a new timer destroys the previous one.
  if (locked_) ticker_ = clock_.periodic(std::chrono::seconds(1), [this] { tick(); });
}

void ConnectViewModel::tick() {
  if (!services_ || !services_->pairingCodeGuard) return;
  const auto& guard = *services_->pairingCodeGuard;
  if (!guard.isLocked()) {
    if (ticker_) ticker_->cancel();  // may be the caller: it goes with the next lockout or the dialog
    // A late tick with no lockout shown must leave a wrong-code line in place.
    if (!locked_) return;
    // Lowered before the line is cleared, since codeErrorChanged also announces the locked
    // property.
    locked_ = false;
    setErrorLine(false, QString());
    emit buttonEnabledChanged();
    return;
  }
  const AppTranslates text =
      guard.reason() == PairingCodeGuard::Reason::Server ? AppTranslates::dialogConnectThrottled : AppTranslates::settingsPinLocked;
  setErrorLine(true, StaffDialogTexts::fill(Translates::toString(text), {QString::number(guard.remainingSeconds())}));
}

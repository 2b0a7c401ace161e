#include "views/service/ConnectViewModel.h"

#include "app/api/PayloadsRestClient.h"
#include "app/api/Request.h"
#include "app/api/RequestErrorReporter.h"
#include "app/dialogs/DefaultErrorAlert.h"
#include "app/dialogs/Dialogs.h"
#include "app/services/PairingCodeGuard.h"
#include "app/services/ServiceAuth.h"
#include "app/services/ServicePairing.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/translate/AppTranslates.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/libs/rest/RequestErrorText.h"
#include "support/utils/ErrorText.h"
#include "views/service/ServiceDialogTexts.h"

namespace {

constexpr int kTooManyRequests = 429;

std::optional<QString> retryAfter(const RequestException& error) {
  for (const auto& [name, value] : error.response().headers)
    if (name.compare(QLatin1String("Retry-After"), Qt::CaseInsensitive) == 0) return value;
  return std::nullopt;
}

}  // namespace

ConnectViewModel::ConnectViewModel(QObject* parent) : QObject(parent), clock_(Clock::current()) {
  if (Registry::instance().isRegistered<ToolsEventBus>())
    designSubscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit textsChanged(); });
  // Opened while a lockout still runs: say so at once.
  if (di<PairingCodeGuard>().isLocked()) showLockout();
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

void ConnectViewModel::setCode(const QString& code) {
  if (code == code_) return;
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

void ConnectViewModel::setErrorLine(bool isError, const QString& text) {
  if (isError == isCodeError_ && text == errorText_) return;
  isCodeError_ = isError;
  errorText_ = text;
  emit codeErrorChanged();
}

void ConnectViewModel::accept() {
  if (code_.isEmpty() || busy_ || !isOpen()) return;
  if (di<PairingCodeGuard>().isLocked()) return showLockout();
  const int run = ++run_;
  setBusy(true);
  const QString code = code_;
  auto& auth = di<ServiceAuth>();
  if (auth.isContainsToken()) {
    requestPayload(run, code);
    return;
  }
  QPointer<ConnectViewModel> self(this);
  auth.getNewToken(true).then(
      [self, run, code](const AuthData&) {
        if (!self || !self->isCurrent(run)) return;
        if (!self->isOpen()) return self->setBusy(false);
        self->requestPayload(run, code);
      },
      [self, run](std::exception_ptr error) {
        if (self) self->tokenFailed(run, error);
        else if (!RequestErrorText::isCancel(error)) logE(QStringLiteral("Failed get new token"), ErrorText::of(error));
      });
}

void ConnectViewModel::tokenFailed(int run, std::exception_ptr error) {
  const bool cancelled = RequestErrorText::isCancel(error);
  if (cancelled) {
    logI(QStringLiteral("Получение токена отменено оператором"));
  } else {
    logE(QStringLiteral("Failed get new token"), ErrorText::of(error));
    RequestErrorReporter::error(error, QStringLiteral("DialogConnect"));
  }
  if (!isCurrent(run)) return;
  setBusy(false);
  if (!cancelled && isOpen()) DefaultErrorAlert::show(error);
}

void ConnectViewModel::requestPayload(int run, const QString& code) {
  QPointer<ConnectViewModel> self(this);
  auto request = Request<RootPayload>::create(di<PayloadsRestClient>().getPayload(code), RequestFlags{false, true});
  request->withProgressDialog();
  request->onErrorApi([self, run](const RequestException&) {
    const bool lockedNow = di<PairingCodeGuard>().wrongCode();
    if (!self || !self->isCurrent(run)) return;
    if (lockedNow) self->showLockout();
    else self->setCodeError(true);
  });
  request->apiExecutors.push_back({kTooManyRequests, false, [self, run](const RequestException& error) {
                                     di<PairingCodeGuard>().serverThrottled(retryAfter(error));
                                     if (self && self->isCurrent(run)) self->showLockout();
                                   }});
  // Escape on the overlay: the button works again at once, whenever the call comes back.
  request->onCancel.push_back([self, run] {
    if (self && self->isCurrent(run)) self->setBusy(false);
  });
  auto confirming = std::make_shared<bool>(false);
  request->onResponse.push_back([self, run, confirming](const RootPayload& payload) {
    di<PairingCodeGuard>().rightCode();
    if (!self || !self->isCurrent(run) || !self->isOpen()) return;
    *confirming = true;
    self->confirm(run, payload);
  });
  request->send().then([self, run, confirming](const ResponseDetails<RootPayload>&) {
    if (self && self->isCurrent(run) && !*confirming) self->setBusy(false);
  });
}

void ConnectViewModel::confirm(int run, const RootPayload& payload) {
  QPointer<ConnectViewModel> self(this);
  Dialogs::current().showAlert(ServiceDialogTexts::connectConfirm(payload), [self, run, payload](const DialogResult& result) {
    if (!self || !self->isCurrent(run)) return;
    // A dismissal, the cancel button or Escape leave the dialog as it was, code included.
    if (!result.is(ServiceDialogTexts::confirmResult()) || !self->isOpen()) return self->setBusy(false);
    self->pair(run, payload);
  });
}

void ConnectViewModel::pair(int run, const RootPayload& payload) {
  QPointer<ConnectViewModel> self(this);
  // Runs to its end even when this dialog goes meanwhile: paired and subscribed, or unpaired.
  di<ServicePairing>().pair(payload).then(
      [self, run](const ServicePairing::Done&) {
        if (!self || !self->isCurrent(run)) return;
        self->setBusy(false);
        if (!self->isOpen()) return;
        auto& dialogs = Dialogs::current();
        dialogs.clearBackStack();
        if (dialogs.canShow()) dialogs.openRoute(QStringLiteral("status"), true);
      },
      [self, run](std::exception_ptr) {
        if (self && self->isCurrent(run)) self->setBusy(false);
      });
}

void ConnectViewModel::showLockout() {
  if (!locked_) {
    locked_ = true;
    emit buttonEnabledChanged();
  }
  tick();
  if (locked_) ticker_ = clock_.periodic(std::chrono::seconds(1), [this] { tick(); });
}

void ConnectViewModel::tick() {
  const auto& guard = di<PairingCodeGuard>();
  if (!guard.isLocked()) {
    if (ticker_) ticker_->cancel();  // may be the caller: it goes with the next lockout or the dialog
    if (!locked_) return;
    locked_ = false;
    setErrorLine(false, QString());
    emit buttonEnabledChanged();
    return;
  }
  const AppTranslates text =
      guard.reason() == PairingCodeGuard::Reason::Server ? AppTranslates::dialogConnectThrottled : AppTranslates::settingsPinLocked;
  setErrorLine(true, ServiceDialogTexts::fill(Translates::toString(text), {QString::number(guard.remainingSeconds())}));
}

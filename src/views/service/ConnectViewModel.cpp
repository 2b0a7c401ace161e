#include "views/service/ConnectViewModel.h"

#include "app/api/PayloadsRestClient.h"
#include "app/api/Request.h"
#include "app/api/RequestErrorReporter.h"
#include "app/dialogs/Dialogs.h"
#include "app/services/ServiceAuth.h"
#include "app/services/ServicePayloads.h"
#include "app/services/ServiceTerminals.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/translate/AppTranslates.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/utils/ErrorText.h"
#include "views/service/ServiceDialogTexts.h"

ConnectViewModel::ConnectViewModel(QObject* parent) : QObject(parent) {
  if (Registry::instance().isRegistered<ToolsEventBus>())
    designSubscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit textsChanged(); });
}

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

QString ConnectViewModel::errorText() const {
  return isCodeError_ ? Translates::toString(AppTranslates::dialogConnectErrorCode) : QString();
}

void ConnectViewModel::setCode(const QString& code) {
  if (code == code_) return;
  const bool wasEnabled = buttonEnabled();
  code_ = code;
  emit codeChanged();
  setCodeError(false);
  if (wasEnabled != buttonEnabled()) emit buttonEnabledChanged();
}

void ConnectViewModel::setBusy(bool busy) {
  if (busy == busy_) return;
  busy_ = busy;
  emit buttonEnabledChanged();
}

void ConnectViewModel::setCodeError(bool error) {
  if (error == isCodeError_) return;
  isCodeError_ = error;
  emit codeErrorChanged();
}

void ConnectViewModel::accept() {
  if (code_.isEmpty() || busy_ || !isOpen()) return;
  setBusy(true);
  const QString code = code_;
  auto& auth = di<ServiceAuth>();
  if (auth.isContainsToken()) {
    requestPayload(code);
    return;
  }
  QPointer<ConnectViewModel> self(this);
  auth.getNewToken(true).then(
      [self, code](const AuthData&) {
        if (!self) return;
        if (!self->isOpen()) return self->setBusy(false);
        self->requestPayload(code);
      },
      [self](std::exception_ptr error) {
        logE(QStringLiteral("Failed get new token"), ErrorText::of(error));
        RequestErrorReporter::error(error, QStringLiteral("DialogConnect"));
        if (self) self->setBusy(false);
      });
}

void ConnectViewModel::requestPayload(const QString& code) {
  QPointer<ConnectViewModel> self(this);
  auto request = Request<RootPayload>::create(di<PayloadsRestClient>().getPayload(code), RequestFlags{false, true});
  request->withProgressDialog();
  request->onErrorApi([self](const RequestException&) {
    if (self) self->setCodeError(true);
  });
  auto confirming = std::make_shared<bool>(false);
  request->onResponse.push_back([self, confirming](const RootPayload& payload) {
    if (!self || !self->isOpen()) return;
    *confirming = true;
    self->confirm(payload);
  });
  // Ends after the callbacks, also when the operator cancelled the progress overlay.
  request->send().then([self, confirming](const ResponseDetails<RootPayload>&) {
    if (self && !*confirming) self->setBusy(false);
  });
}

void ConnectViewModel::confirm(const RootPayload& payload) {
  QPointer<ConnectViewModel> self(this);
  Dialogs::current().showAlert(ServiceDialogTexts::connectConfirm(payload), [self, payload](const DialogResult& result) {
    if (!self) return;
    // A dismissal, the cancel button or Escape leave the dialog as it was, code included.
    if (!result.is(ServiceDialogTexts::confirmResult()) || !self->isOpen()) return self->setBusy(false);
    self->pair(payload);
  });
}

void ConnectViewModel::pair(const RootPayload& payload) {
  di<ServicePayloads>().setData(payload);
  QPointer<ConnectViewModel> self(this);
  // A failed connect shows its alert; the pairing stays, so the next start connects with it.
  di<ServiceTerminals>().sendConnect(true, true).then(
      [self](const ConnectResponse&) {
        if (!self) return;
        if (!self->isOpen()) return self->setBusy(false);
        di<ServiceTerminals>().sendSubscribe(true, true, ServiceTerminals::sourceManual, true);
        auto& dialogs = Dialogs::current();
        dialogs.clearBackStack();
        if (dialogs.canShow()) dialogs.openRoute(QStringLiteral("status"), true);
      },
      [self](std::exception_ptr) {
        if (self) self->setBusy(false);
      });
}

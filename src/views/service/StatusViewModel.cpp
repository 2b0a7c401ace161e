/*
 * Supplies the status dialog's texts and turns its button into an unpairing in two steps. The
 * button first closes the status dialog, then opens a destructive confirmation; the pairing is
 * cleared only in that alert's handler. The handler captures the service pointers, not this
 * object, because the dialog is closed by then.
 */
#include "views/service/StatusViewModel.h"

#include "app/dialogs/Dialogs.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceTerminals.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/translate/AppTranslates.h"
#include "support/libs/logger/Log.h"
#include "views/service/StaffDialogTexts.h"

StatusViewModel::StatusViewModel(QObject* parent) : QObject(parent) {}

void StatusViewModel::setServices(ViewServices* services) {
  if (services_ == services) return;
  services_ = services;
  // The old subscription goes first, so the previous bus no longer triggers this object, even when
  // the new services are null or have no bus.
  designSubscription_.reset();
  if (services_ && services_->events)
    designSubscription_ = services_->events->subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit textsChanged(); });
  emit servicesChanged();
  emit textsChanged();
}

void StatusViewModel::setDialog(GeneralDialogModel* dialog) {
  if (dialog_ == dialog) return;
  dialog_ = dialog;
  emit dialogChanged();
}

QString StatusViewModel::title() const {
  return Translates::toUpperCaseIfDefault(AppTranslates::connectSuccessTitle);
}

QString StatusViewModel::message() const {
  return services_ && services_->payloads ? StaffDialogTexts::statusMessage(services_->payloads->data()) : QString();
}

QString StatusViewModel::buttonText() const {
  return Translates::toUpperCaseIfDefault(AppTranslates::connectSuccessAction);
}

void StatusViewModel::accept() {
  // The closing check makes a second tap during the fade-out do nothing, so only one confirmation
  // opens.
  if (!dialog_ || dialog_->closing() || !services_) return;
  dialog_->finish(DialogResult::none());
  if (!services_->payloads || !services_->terminals || !services_->context) return;
  startUnpairing(*services_);
}

// Needs payloads, terminals and context to be non-null: they are used here without a check, and
// accept() tests them beforehand.
void StatusViewModel::startUnpairing(ViewServices& services) {
  auto& dialogs = Dialogs::current();
  if (!dialogs.canShow()) return;
  AlertRequest question = StaffDialogTexts::disconnectConfirm(services.payloads->data());
  // Keeps Enter from confirming the unpairing; the button has to be pressed.
  question.isPrimaryDestructive = true;
  // The services live as long as the app; this dialog may be gone when the answer comes.
  dialogs.showAlert(std::move(question), [payloads = services.payloads, terminals = services.terminals,
                                          context = services.context](const DialogResult& result) {
    // Only the accept button unpairs: a dismissal, cancel or Escape keep the pairing.
    auto& dialogs = Dialogs::current();
    if (!result.is(StaffDialogTexts::confirmResult()) || !dialogs.canShow()) return;
    logI(QStringLiteral("Терминал отвязан оператором"));
    // The notification comes after both clears, so whatever reacts to it finds the pairing data
    // already gone.
    payloads->clear();
    terminals->clear();
    context->clearAndNotify();
    // Must precede openRoute, or the new connect dialog would be closed with the rest.
    dialogs.clearBackStack();
    dialogs.openRoute(QStringLiteral("connect"), false);
  });
}

#include "views/service/StatusViewModel.h"

#include "app/dialogs/Dialogs.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceTerminals.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/translate/AppTranslates.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "views/service/ServiceDialogTexts.h"

StatusViewModel::StatusViewModel(QObject* parent) : QObject(parent) {
  if (Registry::instance().isRegistered<ToolsEventBus>())
    designSubscription_ = di<ToolsEventBus>().subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { emit textsChanged(); });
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
  return ServiceDialogTexts::statusMessage(di<ServicePayloads>().data());
}

QString StatusViewModel::buttonText() const {
  return Translates::toUpperCaseIfDefault(AppTranslates::connectSuccessAction);
}

void StatusViewModel::accept() {
  if (!dialog_ || dialog_->closing()) return;
  dialog_->finish(DialogResult::none());
  startUnpairing();
}

void StatusViewModel::startUnpairing() {
  auto& dialogs = Dialogs::current();
  if (!dialogs.canShow()) return;
  AlertRequest question = ServiceDialogTexts::disconnectConfirm(di<ServicePayloads>().data());
  question.isPrimaryDestructive = true;
  dialogs.showAlert(std::move(question), [](const DialogResult& result) {
    // Only the accept button unpairs: a dismissal, cancel or Escape keep the pairing.
    auto& dialogs = Dialogs::current();
    if (!result.is(ServiceDialogTexts::confirmResult()) || !dialogs.canShow()) return;
    logI(QStringLiteral("Терминал отвязан оператором"));
    di<ServicePayloads>().clear();
    di<ServiceTerminals>().clear();
    di<ServiceAppContext>().clearAndNotify();
    dialogs.clearBackStack();
    dialogs.openRoute(QStringLiteral("connect"), false);
  });
}

/*
 * Builds the callbacks through which the terminal session reaches the live channel and the
 * reconnect manager reaches both of them. Each callback looks its service up in the registry when
 * it runs, not when it is built, so the wiring can be handed over before those services are made.
 * The connect and subscribe steps turn the default error alert off; a failure that lasts is shown
 * by the alert with a retry button instead.
 */
#include "app/services/link/TerminalLinkWiring.h"

#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceRabbit.h"
#include "app/dialogs/Dialogs.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"
#include "support/utils/ErrorText.h"

namespace {

// One alert at a time; its retry button runs a full reconnect at once.
void alertLastingFailure(std::exception_ptr error) {
  // Set only after canShow() has passed, so an attempt without a place to show the alert does not
  // block later ones; closing the alert clears it.
  static bool shown = false;
  if (shown) return;
  auto& dialogs = Dialogs::current();
  if (!dialogs.canShow()) {
    logE(QStringLiteral("Не удалось показать popup: отсутствует контекст"));
    return;
  }
  shown = true;
  dialogs.showAlert(AlertRequest::errorRetry(ErrorText::of(error),
                                             [] { di<ServiceReconnectManager>().runFullReconnect(QStringLiteral("popup")); }),
                    [](const DialogResult&) { shown = false; });
}

}  // namespace

ServiceTerminals::StartChannel TerminalLinkWiring::channel() {
  return [](const RabbitMQConfig& config) { return di<ServiceRabbit>().startListen(config); };
}

ServiceReconnectManager::Steps TerminalLinkWiring::reconnectSteps() {
  using Done = ServiceReconnectManager::Done;
  ServiceReconnectManager::Steps steps;
  steps.stopListen = [] { return di<ServiceRabbit>().stopListen(); };
  steps.sendConnect = [] {
    return di<ServiceTerminals>().sendConnect({.showDefaultErrors = false}).map([](const ConnectResponse&) { return Done{}; });
  };
  // A reply without a task means nothing was subscribed and becomes false, while a failed call
  // stays a failed future.
  steps.sendSubscribe = [](const QString& source) {
    return di<ServiceTerminals>()
        .sendSubscribe({.showDefaultErrors = false, .source = source})
        .map([](const std::optional<TaskResponse>& response) { return response.has_value(); });
  };
  steps.isPaired = [] { return di<ServicePayloads>().isPaired(); };
  steps.reportRunning = [](bool running) { di<ServiceRabbit>().setReconnectRunning(running); };
  steps.alertLastingFailure = [](std::exception_ptr error) { alertLastingFailure(error); };
  return steps;
}

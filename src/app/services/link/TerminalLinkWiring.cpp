/*
 * Builds the callbacks through which the terminal session and the reconnect manager reach the
 * registry's services. Each lambda looks its service up when it runs, so building them does not
 * need the services yet.
 */
#include "app/services/link/TerminalLinkWiring.h"

#include "app/services/link/ServicePayloads.h"
#include "app/services/link/ServiceRabbit.h"
#include "support/app/Registry.h"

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
  // The response is reduced to whether there was one: a call skipped for lack of a plugin
  // connection gives false.
  steps.sendSubscribe = [](const QString& source) {
    return di<ServiceTerminals>()
        .sendSubscribe({.showDefaultErrors = false, .source = source})
        .map([](const std::optional<TaskResponse>& response) { return response.has_value(); });
  };
  steps.isPaired = [] { return di<ServicePayloads>().isPaired(); };
  steps.reportRunning = [](bool running) { di<ServiceRabbit>().setReconnectRunning(running); };
  return steps;
}

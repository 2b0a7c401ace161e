#include "views/home/HomeDebugPayload.h"

#include "app/App.h"
#include "app/services/ServiceAppContext.h"
#include "app/services/ServiceTerminals.h"
#include "support/app/Registry.h"

DebugPayload HomeDebugPayload::build() {
  DebugPayload payload(QStringLiteral("ScreenHome"));
  auto& registry = Registry::instance();
  const ServiceTerminals* terminals = registry.isRegistered<ServiceTerminals>() ? &di<ServiceTerminals>() : nullptr;
  payload.put(QStringLiteral("terminalId"), terminals ? Json(terminals->terminalId().toStdString()) : Json());
  Json config;
  if (terminals && terminals->connectData()) config = terminals->connectData()->config.toJson();
  payload.put(QStringLiteral("config"), config);
  Json context;
  if (registry.isRegistered<ServiceAppContext>() && di<ServiceAppContext>().context())
    context = di<ServiceAppContext>().context()->toLogJson();
  payload.put(QStringLiteral("context"), context);
  const auto& start = App::startPayloadData();
  payload.put(QStringLiteral("startPayloadData"), start ? start->toJson() : Json());
  return payload;
}

/*
 * Collects the state behind the home screen into one debug payload. Each source may be absent; its
 * key is still put, with a default Json value.
 */
#include "views/home/HomeDebugPayload.h"

#include "app/App.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServiceTerminals.h"
#include "views/common/ViewServices.h"

DebugPayload HomeDebugPayload::build(const ViewServices& services) {
  DebugPayload payload(QStringLiteral("ScreenHome"));
  const ServiceTerminals* terminals = services.terminals;
  payload.put(QStringLiteral("terminalId"), terminals ? Json(terminals->terminalId().toStdString()) : Json());
  Json config;
  if (terminals && terminals->connectData()) config = terminals->connectData()->config.toJson();
  payload.put(QStringLiteral("config"), config);
  Json context;
  // The context is written through toLogJson(), while the config and the launch payload use
  // toJson().
  if (services.context && services.context->context()) context = services.context->context()->toLogJson();
  payload.put(QStringLiteral("context"), context);
  const auto& start = App::startPayloadData();
  payload.put(QStringLiteral("startPayloadData"), start ? start->toJson() : Json());
  return payload;
}

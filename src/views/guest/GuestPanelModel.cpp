/*
 * Rereads panel data when the bus reports a new context or design. The bus and services come from
 * the application's registry, and the constructor only subscribes: values are first read on an
 * event or a call to refresh().
 */
#include "views/guest/GuestPanelModel.h"

#include "app/events/EventAppContextChanged.h"
#include "app/services/ServiceAppContext.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/app/Registry.h"

GuestPanelModel::GuestPanelModel(QObject* parent) : QObject(parent) {
  auto& bus = di<ToolsEventBus>();
  contextSubscription_ = bus.subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) { refresh(); });
  designSubscription_ = bus.subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { refresh(); });
}

// read() runs before the signal so that bound getters return the new values.
void GuestPanelModel::refresh() {
  read();
  ++revision_;
  emit rebuilt();
}

// The pointer is borrowed from the current context; fetch it anew in each read() instead of
// storing it.
const Order* GuestPanelModel::currentOrder() {
  const auto& context = di<ServiceAppContext>().context();
  return context && context->order ? &*context->order : nullptr;
}

const Loyalty& GuestPanelModel::currentLoyalty() {
  static const Loyalty none;
  const Order* order = currentOrder();
  return order ? order->loyalty : none;
}

// Capitals are also the default when no design service is registered.
QString GuestPanelModel::upperIfDesign(const QString& text) {
  auto& registry = Registry::instance();
  const bool upper = !registry.isRegistered<ServiceZelborDesign>() ||
                     registry.get<ServiceZelborDesign>().designConfig().isDefaultUpperCase();
  return upper ? text.toUpper() : text;
}

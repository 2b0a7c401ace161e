/*
 * Ties a guest panel to the event bus and the context holder. setServices() subscribes to context
 * and design events, and each event that finds the gate open goes to refresh(), which runs the
 * subclass's read() before it raises the revision and emits rebuilt(). The helpers fall back to
 * defaults without services or a context, so read() can run at any time.
 */
#include "views/guest/GuestPanelViewModel.h"

#include "app/events/EventAppContextChanged.h"
#include "app/services/link/ServiceAppContext.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborDesign.h"

GuestPanelViewModel::GuestPanelViewModel(QObject* parent) : QObject(parent), gate_(this, [this] { refresh(); }) {}

void GuestPanelViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  // Dropped even when the new services are null, so the panel no longer listens to the previous
  // bus.
  contextSubscription_.reset();
  designSubscription_.reset();
  if (services_ && services_->events) {
    auto& bus = *services_->events;
    contextSubscription_ = bus.subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) {
      if (gate_.open()) refresh();
    });
    designSubscription_ = bus.subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) {
      if (gate_.open()) refresh();
    });
  }
  emit servicesChanged();
  refresh();
}

void GuestPanelViewModel::refresh() {
  read();
  ++revision_;
  emit rebuilt();
}

const Order* GuestPanelViewModel::currentOrder() const {
  if (!services_ || !services_->context) return nullptr;
  const auto& context = services_->context->context();
  return context && context->order ? &*context->order : nullptr;
}

RoundingRule GuestPanelViewModel::currentRoundingRule() const {
  if (!services_ || !services_->context) return RoundingRule::down;
  const auto& context = services_->context->context();
  return context ? context->roundingRule : RoundingRule::down;
}

const Loyalty& GuestPanelViewModel::currentLoyalty() const {
  // Static because a reference is returned: the empty block has to outlive the call.
  static const Loyalty none;
  const Order* order = currentOrder();
  return order ? order->loyalty : none;
}

QString GuestPanelViewModel::upperIfDesign(const QString& text) const {
  // Without services or a design, capitals are the default.
  const bool upper = !services_ || !services_->design || services_->design->designConfig().isDefaultUpperCase();
  return upper ? text.toUpper() : text;
}

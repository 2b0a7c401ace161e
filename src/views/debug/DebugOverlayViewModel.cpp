/*
 * Decides whether the debug icon shows and what its gestures open. Under QML, classBegin() puts
 * the decision off until componentComplete(); otherwise setServices() takes it at once. tap()
 * builds the payload for the current name and hands it to a new viewer, which closeDataViewer()
 * drops.
 */
#include "views/debug/DebugOverlayViewModel.h"

#include "app/dialogs/Dialogs.h"
#include "branding/services/ServiceZelborDebug.h"
#include "views/common/ViewServices.h"
#include "views/home/HomeDebugPayload.h"

DebugOverlayViewModel::DebugOverlayViewModel(QObject* parent) : QObject(parent) {}

void DebugOverlayViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  emit servicesChanged();
  if (!building_) decideIcon();
}

void DebugOverlayViewModel::componentComplete() {
  building_ = false;
  decideIcon();
}

void DebugOverlayViewModel::decideIcon() {
  // Nothing here listens for later changes of the debug switch, so the icon keeps the state found
  // at this call.
  const bool shown = services_ && services_->debug && services_->debug->isDebugEnabled();
  if (shown == iconShown_) return;
  iconShown_ = shown;
  emit iconShownChanged();
}

void DebugOverlayViewModel::setPayloadName(const QString& name) {
  if (name == payloadName_) return;
  payloadName_ = name;
  emit payloadNameChanged();
}

std::optional<DebugPayload> DebugOverlayViewModel::payloadOf(const QString& name) const {
  if (name == u"ScreenHome") return services_ ? std::optional(HomeDebugPayload::build(*services_)) : std::nullopt;
  if (name == u"WidgetIdle") return DebugPayload(name);
  return std::nullopt;
}

void DebugOverlayViewModel::tap() {
  std::optional<DebugPayload> payload = payloadOf(payloadName_);
  if (!payload) return;
  // Deletion is deferred because QML may still be bound to the old viewer until dataViewerChanged
  // is emitted.
  if (dataViewer_) dataViewer_->deleteLater();
  dataViewer_ = new DebugDataViewModel(std::move(*payload), this);
  emit dataViewerChanged();
}

void DebugOverlayViewModel::longPress() {
  Dialogs::current().openRoute(serviceScreenRoute, true);
}

void DebugOverlayViewModel::dragStarted() {
  if (!iconShown_) return;
  iconShown_ = false;
  emit iconShownChanged();
}

void DebugOverlayViewModel::closeDataViewer() {
  if (!dataViewer_) return;
  dataViewer_->deleteLater();
  // The QPointer would clear itself only on the actual deletion, so it is cleared here for
  // bindings to read null on the signal.
  dataViewer_ = nullptr;
  emit dataViewerChanged();
}

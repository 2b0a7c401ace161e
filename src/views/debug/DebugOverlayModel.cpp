/*
 * Backs the debug icon using the registry directly: a tap turns the current payload name into a
 * payload and opens a viewer on it, and a long press opens the service screen. The icon's
 * visibility is read once at construction, and the start of a drag hides it.
 */
#include "views/debug/DebugOverlayModel.h"

#include "app/dialogs/Dialogs.h"
#include "branding/services/ServiceZelborDebug.h"
#include "support/app/Registry.h"
#include "views/common/ViewServices.h"
#include "views/home/HomeDebugPayload.h"

DebugOverlayModel::DebugOverlayModel(QObject* parent)
    : QObject(parent),
      iconShown_(Registry::instance().isRegistered<ServiceZelborDebug>() && di<ServiceZelborDebug>().isDebugEnabled()) {}

void DebugOverlayModel::setPayloadName(const QString& name) {
  if (name == payloadName_) return;
  payloadName_ = name;
  emit payloadNameChanged();
}

std::optional<DebugPayload> DebugOverlayModel::payloadOf(const QString& name) {
  // The bundle has no parent, so the unique_ptr frees it once the payload is built.
  if (name == u"ScreenHome") return HomeDebugPayload::build(*std::unique_ptr<ViewServices>(ViewServices::fromRegistry()));
  if (name == u"WidgetIdle") return DebugPayload(name);
  return std::nullopt;
}

void DebugOverlayModel::tap() {
  std::optional<DebugPayload> payload = payloadOf(payloadName_);
  if (!payload) return;
  // Deletion waits for the event loop, so QML can move to the new viewer first.
  if (dataViewer_) dataViewer_->deleteLater();
  dataViewer_ = new DebugDataViewModel(std::move(*payload), this);
  emit dataViewerChanged();
}

void DebugOverlayModel::longPress() {
  Dialogs::current().openRoute(serviceScreenRoute, true);
}

void DebugOverlayModel::dragStarted() {
  if (!iconShown_) return;
  iconShown_ = false;
  emit iconShownChanged();
}

void DebugOverlayModel::closeDataViewer() {
  if (!dataViewer_) return;
  dataViewer_->deleteLater();
  dataViewer_ = nullptr;
  emit dataViewerChanged();
}

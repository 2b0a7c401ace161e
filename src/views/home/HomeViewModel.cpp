#include "views/home/HomeViewModel.h"

#include "app/events/EventAppContextChanged.h"
#include "app/dialogs/Dialogs.h"
#include "app/events/EventFailedImagesChanged.h"
#include "app/services/ServiceAppContext.h"
#include "app/services/ServicePayloads.h"
#include "app/services/SettingsPinGuard.h"
#include "app/services/ServiceDisplayScale.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborDebug.h"
#include "support/app/Registry.h"
#include "support/libs/logger/Log.h"

#include <QPointer>

HomeViewModel::HomeViewModel(QObject* parent) : QObject(parent), clock_(Clock::current()) {
  // The debug icon stays hidden on the guest's screen; staff reach the tools another way.
  if (Registry::instance().isRegistered<ServiceZelborDebug>()) di<ServiceZelborDebug>().setDebugEnabled(false);
  auto& bus = di<ToolsEventBus>();
  contextSubscription_ = bus.subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) { rebuild(); });
  failedImagesSubscription_ = bus.subscribe<EventFailedImagesChanged>([this](const EventFailedImagesChanged&) { rebuild(); });
  designSubscription_ = bus.subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { rebuild(); });
  scaleListener_ = di<ServiceDisplayScale>().addListener([this] { rebuild(); });
  rebuild();
}

HomeViewModel::~HomeViewModel() {
  if (Registry::instance().isRegistered<ServiceDisplayScale>()) di<ServiceDisplayScale>().removeListener(scaleListener_);
}

int HomeViewModel::leftFlex() const {
  return di<ServiceDisplayScale>().isWideScreen() ? 540 : 384;
}

int HomeViewModel::rightFlex() const {
  return di<ServiceDisplayScale>().isWideScreen() ? 484 : 384;
}

void HomeViewModel::setViewWidth(double width) {
  if (width == viewWidth_) return;
  viewWidth_ = width;
  emit viewSizeChanged();
}

void HomeViewModel::setViewHeight(double height) {
  if (height == viewHeight_) return;
  viewHeight_ = height;
  emit viewSizeChanged();
}

void HomeViewModel::rebuild() {
  const auto& holder = di<ServiceAppContext>();
  const std::optional<AppContext>& context = holder.context();
  idle_ = context && context->orderOpened != true && !holder.getGreetingPromoImages().empty();
  const Order* order = context && context->order ? &*context->order : nullptr;
  clientKnown_ = !idle_ && order && order->client;
  showPromoBar_ = !idle_ && (!holder.getPromotions().empty() || (order && !order->loyalty.recommendations.empty()));
  showPaymentNotice_ = !idle_ && context && (context->isPaymentScreen() || (order && order->isPayed()));
  if (!idle_) {
    logI(QStringLiteral("ScreenParams isWideScreen[%1] width[%2] height[%3]")
             .arg(di<ServiceDisplayScale>().isWideScreen() ? QStringLiteral("true") : QStringLiteral("false"))
             .arg(viewWidth_)
             .arg(viewHeight_));
  }
  ++revision_;
  emit rebuilt();
}

void HomeViewModel::doubleTap() {
  hideTimer_.reset();
  setServiceControlsVisible(!serviceControlsVisible_);
  if (serviceControlsVisible_) {
    hideTimer_ = clock_.singleShot(serviceControlsTime, [this] { setServiceControlsVisible(false); });
  }
}

void HomeViewModel::setServiceControlsVisible(bool visible) {
  if (visible == serviceControlsVisible_) return;
  serviceControlsVisible_ = visible;
  emit serviceControlsVisibleChanged();
}

void HomeViewModel::afterSettingsPin(std::function<void()> next) {
  switch (di<SettingsPinGuard>().access()) {
    case SettingsPinGuard::Access::Open:
      next();
      return;
    case SettingsPinGuard::Access::Refused:
      Dialogs::current().showNotice(SettingsPinGuard::missingPinNotice(), Dialogs::NoticeKind::Error);
      return;
    case SettingsPinGuard::Access::AskPin:
      break;
  }
  QPointer<HomeViewModel> self(this);
  Dialogs::current().openRoute(QStringLiteral("settings_pin"), true, [self, next](const DialogResult& result) {
    if (self && result.is(QStringLiteral("true"))) next();
  });
}

void HomeViewModel::openSettings() {
  afterSettingsPin([] {
    const bool paired = di<ServicePayloads>().isPaired();
    Dialogs::current().openRoute(paired ? QStringLiteral("status") : QStringLiteral("connect"), true);
  });
}

void HomeViewModel::openDebug() {
  afterSettingsPin([] { Dialogs::current().openRoute(QStringLiteral("ScreenDebug"), true); });
}

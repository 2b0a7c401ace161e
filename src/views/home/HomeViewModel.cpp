/*
 * Decides which parts of the home screen are visible and guards the staff entrances. Context,
 * failed-image, design and scale changes all lead to rebuild(), which works out the flags from the
 * context holder and then signals the view. A double tap toggles the service controls, with a
 * timer that hides them again. Opening the settings or the debug screen first passes through
 * afterSettingsPin(), which continues at once, refuses, or waits for the PIN dialog's result.
 */
#include "views/home/HomeViewModel.h"

#include "app/events/EventAppContextChanged.h"
#include "app/dialogs/Dialogs.h"
#include "app/events/EventFailedImagesChanged.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/link/ServicePayloads.h"
#include "app/services/pairing/SettingsPinGuard.h"
#include "app/services/design/ServiceDisplayScale.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborDebug.h"
#include "support/libs/logger/Log.h"

#include <QPointer>

HomeViewModel::HomeViewModel(QObject* parent) : QObject(parent), clock_(Clock::current()) {}

// The scale listener captures this and is removed by its id, so it has to be taken off before the
// object goes.
HomeViewModel::~HomeViewModel() {
  unsubscribe();
}

void HomeViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  // Must come before services_ is replaced, because the scale listener can only be removed from
  // the service it was added to.
  unsubscribe();
  services_ = services;
  // The debug icon stays hidden on the guest's screen; staff reach the tools another way.
  if (services_ && services_->debug) services_->debug->setDebugEnabled(false);
  subscribe();
  emit servicesChanged();
  rebuild();
}

void HomeViewModel::subscribe() {
  if (!services_) return;
  if (services_->events) {
    auto& bus = *services_->events;
    contextSubscription_ = bus.subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) { rebuild(); });
    failedImagesSubscription_ =
        bus.subscribe<EventFailedImagesChanged>([this](const EventFailedImagesChanged&) { rebuild(); });
    designSubscription_ = bus.subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) { rebuild(); });
  }
  if (services_->displayScale) scaleListener_ = services_->displayScale->addListener([this] { rebuild(); });
}

void HomeViewModel::unsubscribe() {
  contextSubscription_.reset();
  failedImagesSubscription_.reset();
  designSubscription_.reset();
  if (services_ && services_->displayScale && scaleListener_) services_->displayScale->removeListener(scaleListener_);
  // Zero stands for no listener, which makes a second call harmless.
  scaleListener_ = 0;
}

bool HomeViewModel::wideScreen() const {
  return services_ && services_->displayScale && services_->displayScale->isWideScreen();
}

int HomeViewModel::leftFlex() const {
  // The two shares add up to 1024 on a wide screen (540 and 484); otherwise the columns are equal.
  return wideScreen() ? 540 : 384;
}

int HomeViewModel::rightFlex() const {
  return wideScreen() ? 484 : 384;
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
  // Without a context holder the previous flags stay and no signal goes out.
  if (!services_ || !services_->context) return;
  const auto& holder = *services_->context;
  const std::optional<AppContext>& context = holder.context();
  // The slideshow needs a context, no open order and at least one picture. The flags below are
  // computed after this one because idle switches each of them off.
  idle_ = context && context->orderOpened != true && !holder.getGreetingPromoImages().empty();
  waiting_ = !context;
  const Order* order = context && context->order ? &*context->order : nullptr;
  clientKnown_ = !idle_ && order && order->client;
  // Either promotions or the order's recommendations are enough for the bar.
  showPromoBar_ = !idle_ && (!holder.getPromotions().empty() || (order && !order->loyalty.recommendations.empty()));
  showPaymentNotice_ = !idle_ && context && (context->isPaymentScreen() || (order && order->isPayed()));
  if (!idle_) {
    logI(QStringLiteral("ScreenParams isWideScreen[%1] width[%2] height[%3]")
             .arg(wideScreen() ? QStringLiteral("true") : QStringLiteral("false"))
             .arg(viewWidth_)
             .arg(viewHeight_));
  }
  ++revision_;
  emit rebuilt();
  // The welcome and the columns depend on idle_ and waiting_ but notify through their own signal,
  // so rebuilt() alone would not update them.
  emit screenChanged();
}

void HomeViewModel::doubleTap() {
  // Cancels the countdown of an earlier tap. Tapping at 0, 3 and 4 seconds shows, hides and shows
  // again, and the last showing gets its own five seconds instead of ending at 5.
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
  emit screenChanged();
}

void HomeViewModel::afterSettingsPin(std::function<void()> next) {
  // Without the guard the staff paths stay shut.
  const SettingsPinGuard::Access access =
      services_ && services_->settingsPinGuard ? services_->settingsPinGuard->access() : SettingsPinGuard::Access::Refused;
  switch (access) {
    case SettingsPinGuard::Access::Open:
      next();
      return;
    case SettingsPinGuard::Access::Refused:
      Dialogs::current().showNotice(SettingsPinGuard::missingPinNotice(), Dialogs::NoticeKind::Error);
      return;
    case SettingsPinGuard::Access::AskPin:
      break;
  }
  // The result arrives later, when this view model may be gone; the weak pointer then keeps next
  // from running.
  QPointer<HomeViewModel> self(this);
  Dialogs::current().openRoute(QStringLiteral("settings_pin"), true, [self, next](const DialogResult& result) {
    if (self && result.is(QStringLiteral("true"))) next();
  });
}

void HomeViewModel::openSettings() {
  afterSettingsPin([services = services_] {
    // Looked up only once the PIN step has passed, so the choice follows the pairing state at that
    // moment.
    const bool paired = services && services->payloads && services->payloads->isPaired();
    Dialogs::current().openRoute(paired ? QStringLiteral("status") : QStringLiteral("connect"), true);
  });
}

void HomeViewModel::openDebug() {
  afterSettingsPin([] { Dialogs::current().openRoute(QStringLiteral("ScreenDebug"), true); });
}

/*
 * Runs the idle slideshow over the greeting pictures of the context holder. reload() takes over a
 * changed list, and while the slideshow is active a periodic timer calls advance(), which asks the
 * view to move through pageMoved(). Page numbers may run past the list and are wrapped when a
 * picture is looked up. The indicator's index follows the position given to setPosition(), not the
 * requested page. A picture that fails is reported to the context holder, and the event posted
 * afterwards leads back to reload().
 */
#include "views/home/IdleViewModel.h"

#include "app/events/EventAppContextChanged.h"
#include "app/events/EventFailedImagesChanged.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/images/ServiceImageCache.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogText.h"
#include "views/common/CachedImageProvider.h"
#include "views/widgets/SliderIndicatorViewModel.h"

#include <QCoreApplication>
#include <QTimer>
#include <cmath>

IdleViewModel::IdleViewModel(QObject* parent) : QObject(parent), clock_(Clock::current()), gate_(this, [this] { reload(); }) {}

void IdleViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  contextSubscription_.reset();
  failedSubscription_.reset();
  if (services_ && services_->events) {
    auto& bus = *services_->events;
    contextSubscription_ = bus.subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) {
      if (gate_.open()) reload();
    });
    failedSubscription_ = bus.subscribe<EventFailedImagesChanged>([this](const EventFailedImagesChanged&) {
      if (gate_.open()) reload();
    });
  }
  emit servicesChanged();
  reload();
}

void IdleViewModel::reload() {
  QStringList urls;
  if (services_ && services_->context) {
    for (const std::string& url : services_->context->getGreetingPromoImages()) urls.append(QString::fromStdString(url));
  }
  // Many events leave the pictures as they were; stopping here avoids new signals and another
  // precache.
  if (urls == urls_) return;
  urls_ = urls;
  emit imagesChanged();
  // The same pager position shows another picture when the number of pictures changed.
  updateCurrentIndex();
  if (active_) precache();
}

void IdleViewModel::precache() {
  if (services_ && services_->images) services_->images->precache(urls_);
}

void IdleViewModel::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  timer_.reset();
  if (active_) {
    precache();
    timer_ = clock_.periodic(advancePeriod, [this] {
      if (gate_.open()) advance();
    });
  }
  // Announced before the rewind below, so the view already knows the slideshow is active when it
  // is told to move.
  emit activeChanged();
  // Each time the slideshow appears it starts again from the first picture.
  if (active_ && (page_ != 0 || position_ != 0)) {
    moveTo(0, false);
    setPosition(0);
  }
}

QString IdleViewModel::urlAt(int page) const {
  if (urls_.isEmpty()) return {};
  const int n = count();
  // The remainder of a negative page is negative in C++, so the count is added and the remainder
  // taken again: with 3 pictures, page -1 gives 2 and page 4 gives 1.
  return urls_.at(((page % n) + n) % n);
}

QString IdleViewModel::sourceAt(int page) const {
  const QString url = urlAt(page);
  return url.isEmpty() ? QString() : CachedImageProvider::source(url);
}

void IdleViewModel::advance() {
  if (!active_ || urls_.isEmpty()) return;
  const int n = count();
  int page = page_;
  // Keeps the page number from growing without end. With 3 pictures, page 3 shows the first one
  // again and the next step goes to 4; from there the pager jumps unanimated to 1, which is the
  // same picture, and then slides to 2.
  if (page > n) {
    page %= n;
    moveTo(page, false);
  }
  moveTo(page + 1, true);
}

void IdleViewModel::moveTo(int page, bool animated) {
  page_ = page;
  emit pageMoved(page, animated);
}

void IdleViewModel::setPosition(double position) {
  // NaN and infinity are ignored and the last valid position stays.
  if (!std::isfinite(position)) return;
  position_ = position;
  updateCurrentIndex();
}

void IdleViewModel::updateCurrentIndex() {
  const int shown = SliderIndicatorViewModel::shownIndex(position_, count());
  if (shown == currentIndex_) return;
  currentIndex_ = shown;
  emit currentIndexChanged();
}

void IdleViewModel::imageFailed(const QString& url, const QString& error) {
  logE(QStringLiteral("Failed show %1").arg(LogText::forEntry(url, 300)), LogText::forEntry(error, 300));
  // The event follows only if the slideshow is active and addFailedImage() returns true; otherwise
  // the failure is just logged.
  if (!active_ || !services_ || !services_->context || !services_->context->addFailedImage(url.toStdString())) return;
  // The home screen and the slideshow rebuild without the picture once this failure is
  // handled. Only the failed-image list changed, not the context: a context event would
  // tell the alerts that the link is back.
  QTimer::singleShot(0, QCoreApplication::instance(), [services = services_] {
    if (services && services->events) services->events->post(EventFailedImagesChanged{});
  });
}

/*
 * Turns promotions and recommended dishes into a list of pages and steers a pager over it. Context
 * and failed-image events go to reload(), which rebuilds the pages only if the data differs;
 * design and scale changes just raise the revision. advance() and endSwipe() ask for a move
 * through pageMoved() and leave position_ alone, so the view has to report the new position
 * through setPosition() before the next step can count from it. Event handlers and timer ticks do
 * nothing while the gate is closed.
 */
#include "views/promo/PromoBarViewModel.h"

#include "app/events/EventAppContextChanged.h"
#include "app/events/EventFailedImagesChanged.h"
#include "app/services/link/ServiceAppContext.h"
#include "app/services/design/ServiceDisplayScale.h"
#include "app/services/images/ServiceImageCache.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborDesign.h"
#include "support/libs/logger/Log.h"
#include "support/libs/logger/LogText.h"
#include "support/utils/ShownText.h"
#include "views/common/CachedImageProvider.h"
#include "views/widgets/SliderIndicatorViewModel.h"

#include <QCoreApplication>
#include <QStringList>
#include <QTimer>
#include <algorithm>
#include <cmath>

namespace {

QStringList tagsOf(const std::vector<std::string>& tags) {
  QStringList list;
  for (const std::string& tag : tags) list << ShownText::fromOutside(tag);
  return list;
}

}  // namespace

// The gate's callback does both jobs the handlers skip while it is closed. reload() alone would
// not do, as it stays silent when the data is equal although the design or scale may have changed.
PromoBarViewModel::PromoBarViewModel(QObject* parent)
    : QObject(parent), clock_(Clock::current()), gate_(this, [this] {
        reload();
        bump();
      }) {}

// The scale listener captures this and is removed by its id, so it has to be taken off by hand
// before the object goes.
PromoBarViewModel::~PromoBarViewModel() {
  listenToScale(false);
}

void PromoBarViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  // Must run before services_ is replaced: the id belongs to the old scale service, which is
  // looked up through services_.
  listenToScale(false);
  services_ = services;
  contextSubscription_.reset();
  failedSubscription_.reset();
  designSubscription_.reset();
  if (services_ && services_->events) {
    auto& bus = *services_->events;
    contextSubscription_ = bus.subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) {
      if (gate_.open()) reload();
    });
    failedSubscription_ = bus.subscribe<EventFailedImagesChanged>([this](const EventFailedImagesChanged&) {
      if (gate_.open()) reload();
    });
    designSubscription_ = bus.subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) {
      if (gate_.open()) bump();
    });
  }
  listenToScale(active_);
  emit servicesChanged();
  // Before the pages are read: a new page list is fetched ahead as it comes.
  if (active_) precacheOnce();
  reload();
}

const DesignConfig* PromoBarViewModel::design() const {
  return services_ && services_->design ? &services_->design->designConfig() : nullptr;
}

// Modern keeps the bar square even with a configured radius: with roundedCard at 24 this gives 0,
// while cardRadius() gives 24. Without a configured radius the two fall back to 16 and 15.
double PromoBarViewModel::cornerRadius() const {
  const DesignConfig* design = this->design();
  if (design && design->isModern()) return 0;
  return design && design->roundedCard ? *design->roundedCard : 16;
}

double PromoBarViewModel::cardRadius() const {
  const DesignConfig* design = this->design();
  return design && design->roundedCard ? *design->roundedCard : 15;
}

void PromoBarViewModel::reload() {
  if (!services_ || !services_->context) return;
  const ServiceAppContext& holder = *services_->context;
  std::vector<Promotion> promotions = holder.getPromotions();
  std::vector<Recommendation> recommendations;
  if (const auto& context = holder.context(); context && context->order)
    recommendations = context->order->loyalty.recommendations;
  // Contexts also arrive with the same promotions and dishes; stopping here leaves the page list
  // undisturbed.
  if (promotions == promotions_ && recommendations == recommendations_) return;
  promotions_ = std::move(promotions);
  recommendations_ = std::move(recommendations);
  rebuildPages();
}

void PromoBarViewModel::setPageSide(double side) {
  if (side == pageSide_) return;
  pageSide_ = side;
  // A side of 0 or less counts as not measured yet and keeps the full grid. A side of 399 gives
  // one dish per page, 400 gives four.
  const int dishes = side > 0 && side < fullPageSide ? 1 : fullPageDishes;
  // The pages stay as they are, but pageSide has no signal other than pagesChanged().
  if (dishes == dishesPerPage_) {
    emit pagesChanged();
    return;
  }
  dishesPerPage_ = dishes;
  rebuildPages();
}

// Six dishes at four per page and two promotions give the dish ranges 0 to 3 and 4 to 5, then two
// promotion pages: four pages, so the pager starts at 40.
void PromoBarViewModel::rebuildPages() {
  pages_.clear();
  const int dishes = static_cast<int>(recommendations_.size());
  for (int first = 0; first < dishes; first += dishesPerPage_)
    pages_.push_back(Page{false, first, std::min(dishesPerPage_, dishes - first)});
  for (int i = 0; i < static_cast<int>(promotions_.size()); ++i) pages_.push_back(Page{true, i, 1});
  emit pagesChanged();
  // The same pager position shows another page when the number of pages changed.
  updateCurrentIndex();
  if (active_) precache();
  bump();
}

// Invokable results such as promotionAt() have no change signal; a binding that also reads
// revision is evaluated again after each bump.
void PromoBarViewModel::bump() {
  ++revision_;
  emit rebuilt();
}

void PromoBarViewModel::setActive(bool active) {
  if (active == active_) return;
  active_ = active;
  // Dropped on either change: a hidden bar stops ticking and a newly shown one waits a full
  // period.
  timer_.reset();
  listenToScale(active_);
  if (active_) {
    precacheOnce();
    timer_ = clock_.periodic(advancePeriod, [this] {
      if (gate_.open()) advance();
    });
  }
  emit activeChanged();
}

// Removes the current listener before adding one, so repeated calls never stack up. An id of 0
// means none is registered.
void PromoBarViewModel::listenToScale(bool listen) {
  ServiceDisplayScale* scale = services_ ? services_->displayScale : nullptr;
  if (scaleListener_ && scale) scale->removeListener(scaleListener_);
  scaleListener_ = 0;
  if (listen && scale) scaleListener_ = scale->addListener([this] {
    if (gate_.open()) bump();
  });
}

// The flag is set only once an image service was there, so an attempt without one is repeated on a
// later call. Pages that come afterwards are fetched by rebuildPages().
void PromoBarViewModel::precacheOnce() {
  if (precached_ || !services_ || !services_->images) return;
  precache();
  precached_ = true;
}

void PromoBarViewModel::precache() const {
  if (!services_ || !services_->images) return;
  QStringList urls;
  for (const Promotion& promotion : promotions_)
    if (!promotion.imageUrl.empty()) urls << QString::fromStdString(promotion.imageUrl);
  for (const Recommendation& dish : recommendations_)
    if (!dish.imageUrl.empty()) urls << QString::fromStdString(dish.imageUrl);
  services_->images->precache(urls);
}

// The remainder of a negative number is negative in C++, hence the second step: with 5 pages, -1
// becomes 4 and 12 becomes 2. The zero check prevents a division by zero.
int PromoBarViewModel::pageAt(int pagerIndex) const {
  const int n = pageCount();
  if (n == 0) return -1;
  return ((pagerIndex % n) + n) % n;
}

bool PromoBarViewModel::isPromotionPage(int pagerIndex) const {
  const int page = pageAt(pagerIndex);
  return page >= 0 && pages_[static_cast<std::size_t>(page)].promotion;
}

PromotionCard PromoBarViewModel::promotionAt(int pagerIndex) const {
  const int page = pageAt(pagerIndex);
  if (page < 0 || !pages_[static_cast<std::size_t>(page)].promotion) return {};
  const Promotion& promotion = promotions_[static_cast<std::size_t>(pages_[static_cast<std::size_t>(page)].first)];
  PromotionCard card;
  card.name = ShownText::fromOutside(promotion.name);
  card.tags = tagsOf(promotion.tags);
  const DesignConfig* design = this->design();
  const bool upperCase = design && design->isDefaultUpperCase();
  for (const QString& tag : std::as_const(card.tags)) card.casedTags << (upperCase ? tag.toUpper() : tag);
  card.imageUrl = QString::fromStdString(promotion.imageUrl);
  card.imageSource = CachedImageProvider::source(card.imageUrl);
  // Counts promotions, not pages: one promotion next to several dish pages is still single.
  card.isSingle = promotions_.size() == 1;
  return card;
}

// The indices point into recommendations(): a page with first 4 and count 2 gives 4 and 5.
QVariantList PromoBarViewModel::dishesAt(int pagerIndex) const {
  const int page = pageAt(pagerIndex);
  if (page < 0 || pages_[static_cast<std::size_t>(page)].promotion) return {};
  const Page& dishes = pages_[static_cast<std::size_t>(page)];
  QVariantList indices;
  for (int i = dishes.first; i < dishes.first + dishes.count; ++i) indices << i;
  return indices;
}

void PromoBarViewModel::setPosition(double position) {
  // NaN and infinity are refused because position_ is later converted to an int, which is
  // undefined for them.
  if (!std::isfinite(position)) return;
  position_ = position;
  updateCurrentIndex();
}

void PromoBarViewModel::updateCurrentIndex() {
  // The position is unknown (negative) until the pager reports.
  const int shown = position_ < 0 ? 0 : SliderIndicatorViewModel::shownIndex(position_, pageCount());
  if (shown == currentIndex_) return;
  currentIndex_ = shown;
  emit currentIndexChanged();
}

void PromoBarViewModel::advance() {
  const int n = pageCount();
  // A single page stands still.
  if (!active_ || n < 2) return;
  int page = position_ < 0 ? 0 : static_cast<int>(std::trunc(position_));
  // Page and page mod n look the same, so the jump is not seen. With 5 pages at position 51 the
  // pager jumps to 1 and slides to 2; position 5 is not past n and simply slides to 6.
  if (page > n) {
    page %= n;
    moveTo(page, false);
  }
  moveTo(page + 1, true);
}

void PromoBarViewModel::beginSwipe() {
  timer_.reset();
}

void PromoBarViewModel::endSwipe(double startPosition, double position) {
  if (!active_) return;
  // Restarted before the checks below, so a drag on a single page or with unusable positions does
  // not leave the bar without its timer.
  timer_ = clock_.periodic(advancePeriod, [this] {
    if (gate_.open()) advance();
  });
  if (pageCount() < 2 || !std::isfinite(startPosition) || !std::isfinite(position)) return;
  const int start = static_cast<int>(std::lround(startPosition));
  const double moved = position - startPosition;
  // The distance is taken from the unrounded start. From 12, a drag to 12.2 turns to 13, one to
  // 11.9 returns to 12 and one to 11.8 goes to 11.
  const int target = moved > swipeThreshold ? start + 1 : (moved < -swipeThreshold ? start - 1 : start);
  // The pager has no page before 0, so a backward drag there stays on 0.
  moveTo(std::max(0, target), true);
}

void PromoBarViewModel::moveTo(int page, bool animated) {
  emit pageMoved(page, animated);
}

void PromoBarViewModel::promotionImageFailed(const QString& url, const QString& error) {
  logE(QStringLiteral("Failed show ") + LogText::forEntry(url, 300));
  logE(QStringLiteral("errorWidget ") + LogText::forEntry(url, 300), LogText::forEntry(error, 300));
  // Without a holder, or when it returns false for this address, no event is posted and the bar
  // stays as it is.
  if (!services_ || !services_->context || !services_->context->addFailedImage(url.toStdString())) return;
  // Only the failed-image list changed: the bar and the home screen rebuild without the
  // promotion once this failure is handled; the context itself is the same.
  QTimer::singleShot(0, QCoreApplication::instance(), [services = services_] {
    // Holds a guarded copy of services_ instead of this, so the event is still posted if the bar
    // is gone by then, and skipped if the services are.
    if (services && services->events) services->events->post(EventFailedImagesChanged{});
  });
}

void PromoBarViewModel::reportDishNameSize(const QObject* card, int size) {
  // Zero stands for "no size yet" in updateDishNameSize(), and a negative size would win the
  // minimum.
  if (size <= 0) return;
  dishNameSizes_.insert(card, size);
  updateDishNameSize();
}

// The pointer serves only as a key and is never dereferenced. A card that goes away must be
// forgotten, or its small size would keep holding the others down.
void PromoBarViewModel::forgetDishNameSize(const QObject* card) {
  if (dishNameSizes_.remove(card)) updateDishNameSize();
}

// Goes over all reports each time because the minimum can also rise: 18, 14 and 16 give 14, and 16
// once the card with 14 is forgotten. Without cards the result is 0.
void PromoBarViewModel::updateDishNameSize() {
  int size = 0;
  for (const int each : std::as_const(dishNameSizes_)) size = size == 0 ? each : std::min(size, each);
  if (size == dishNameSize_) return;
  dishNameSize_ = size;
  emit dishNameSizeChanged();
}

/*
 * Stores the current order context and announces its replacement on the event bus, after the new
 * state is in place, so that listeners read the new value. Failed pictures are filtered out at
 * each read and the stored context is left untouched, so the list of failures also applies to
 * contexts that arrive later.
 */
#include "app/services/link/ServiceAppContext.h"

#include "support/app/Registry.h"
#include "app/events/EventAppContextChanged.h"

#include <algorithm>

void ServiceAppContext::setContext(AppContext context) {
  context_ = std::move(context);
  di<ToolsEventBus>().post(EventAppContextChanged{});
}

void ServiceAppContext::clearAndNotify() {
  context_.reset();
  di<ToolsEventBus>().post(EventAppContextChanged{});
}

std::vector<Promotion> ServiceAppContext::getPromotions() const {
  std::vector<Promotion> promotions;
  if (!context_ || !context_->order) return promotions;
  for (const auto& promotion : context_->order->loyalty.promotions)
    if (!isFailedImage(promotion.imageUrl)) promotions.push_back(promotion);
  return promotions;
}

std::vector<std::string> ServiceAppContext::getGreetingPromoImages() const {
  std::vector<std::string> images;
  if (!context_) return images;
  for (const auto& url : context_->greetingPromoImages)
    if (!isFailedImage(url)) images.push_back(url);
  return images;
}

// Repeats are refused, so each URL is listed once. No event is posted; the true result tells the
// caller that the visible pictures may have changed.
bool ServiceAppContext::addFailedImage(const std::string& url) {
  if (isFailedImage(url)) return false;
  failedImages_.push_back(url);
  return true;
}

bool ServiceAppContext::isFailedImage(const std::string& url) const {
  return std::find(failedImages_.begin(), failedImages_.end(), url) != failedImages_.end();
}

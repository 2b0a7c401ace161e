/*
 * Turns one recommended dish of the bar into the texts, picture source and background of its card.
 * refresh() reads the dish and the design anew; new services, a new bar or index, bus events and
 * page changes lead to it. It ends in fitName(), which measures the name and reports the size to
 * the bar, whose shared size comes back through dishNameSizeChanged. Events that find the gate
 * closed are dropped, and the gate's own callback runs refresh() to catch up.
 */
#include "views/promo/RecommendationViewModel.h"

#include "app/events/EventDishImageLoaded.h"
#include "app/services/images/ServiceDishImages.h"
#include "branding/events/EventDesignUpdate.h"
#include "branding/services/ServiceZelborDesign.h"
#include "branding/tools/ToolsRichText.h"
#include "support/utils/MoneyFormat.h"
#include "support/utils/ShownText.h"
#include "views/common/CachedImageProvider.h"
#include "views/promo/PromoBarViewModel.h"
#include "views/common/TextFit.h"

#include <algorithm>

RecommendationViewModel::RecommendationViewModel(QObject* parent) : QObject(parent), gate_(this, [this] { refresh(); }) {}

RecommendationViewModel::~RecommendationViewModel() {
  // The bar was given this pointer along with the size, so the card withdraws before it is gone;
  // bar_ is null if the bar went first.
  if (bar_) bar_->forgetDishNameSize(this);
}

void RecommendationViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  imageSubscription_.reset();
  designSubscription_.reset();
  if (services_ && services_->events) {
    auto& bus = *services_->events;
    imageSubscription_ = bus.subscribe<EventDishImageLoaded>([this](const EventDishImageLoaded& event) {
      if (!url_.isEmpty() && event.url == url_ && gate_.open()) refresh();
    });
    designSubscription_ = bus.subscribe<EventDesignUpdate>([this](const EventDesignUpdate&) {
      if (gate_.open()) refresh();
    });
  }
  emit servicesChanged();
  refresh();
}

void RecommendationViewModel::setBar(PromoBarViewModel* bar) {
  if (bar == bar_) return;
  if (bar_) {
    bar_->forgetDishNameSize(this);
    disconnect(barConnection_);
    disconnect(pagesConnection_);
  }
  bar_ = bar;
  if (bar_) {
    barConnection_ = connect(bar_, &PromoBarViewModel::dishNameSizeChanged, this, [this] {
      // namePixelSize() reads the shared size from the bar on demand, so the signal is enough.
      if (gate_.open()) emit namePixelSizeChanged();
    });
    // New dishes may keep the count and so this card's index: the card reads its dish again.
    pagesConnection_ = connect(bar_, &PromoBarViewModel::pagesChanged, this, [this] {
      if (gate_.open()) refresh();
    });
  }
  emit inputChanged();
  refresh();
}

void RecommendationViewModel::setDishIndex(int index) {
  if (index == dishIndex_) return;
  dishIndex_ = index;
  emit inputChanged();
  refresh();
}

void RecommendationViewModel::setNameWidth(double width) {
  if (width == nameWidth_) return;
  nameWidth_ = width;
  emit inputChanged();
  fitName();
}

void RecommendationViewModel::setNameHeight(double height) {
  if (height == nameHeight_) return;
  nameHeight_ = height;
  emit inputChanged();
  fitName();
}

void RecommendationViewModel::setNameFont(const QFont& font) {
  if (font == nameFont_) return;
  nameFont_ = font;
  emit inputChanged();
  fitName();
}

int RecommendationViewModel::namePixelSize() const {
  if (bar_ && bar_->dishNameSize() > 0) return bar_->dishNameSize();
  return nameFitSize_ > 0 ? nameFitSize_ : nameMinSize;
}

void RecommendationViewModel::refresh() {
  // An index out of range, such as the initial -1, or a missing bar gives a default dish, so no
  // text of the previous one stays.
  const bool valid = bar_ && dishIndex_ >= 0 && dishIndex_ < static_cast<int>(bar_->recommendations().size());
  const Recommendation dish = valid ? bar_->recommendations()[static_cast<std::size_t>(dishIndex_)] : Recommendation{};
  const DesignConfig* design = services_ && services_->design ? &services_->design->designConfig() : nullptr;
  const bool upperCase = design && design->isDefaultUpperCase();

  const QString url = QString::fromStdString(dish.imageUrl);
  // A reported failure is kept while the address stays the same, so a refresh for a new design
  // does not clear it; a change to an empty address counts as failed at once.
  if (url != url_) imageFailed_ = url.isEmpty();
  url_ = url;
  name_ = ToolsRichText::prepareDishName(ShownText::fromOutside(dish.name));
  if (upperCase) name_ = name_.toUpper();
  sizeText_ = dish.weight > Decimal(0) ? MoneyFormat::roundPrice_optionalDot(dish.weight) : QString();
  if (!dish.weightType.empty()) sizeText_ += MoneyFormat::noBreakSpace + ShownText::fromOutside(dish.weightType);
  priceText_ = MoneyFormat::roundPrice_optionalDot(dish.price);
  currencyText_ = MoneyFormat::currencySuffix(MoneyFormat::noBreakSpace);
  imageSource_ = CachedImageProvider::source(url_, CachedImageProvider::dishName);
  // An invalid colour makes hasBackground() false, so the last dish's colour does not linger when
  // none is found for this picture.
  background_ = QColor();
  if (services_ && services_->dishImages)
    if (const auto color = services_->dishImages->getColor(url_)) background_ = *color;
  rectangleImage_ = design && design->getProductImageShape() == ProductImageShape::rectangle;
  emit changed();
  fitName();
}

void RecommendationViewModel::reportImageFailed() {
  if (imageFailed_) return;
  imageFailed_ = true;
  emit changed();
}

void RecommendationViewModel::fitName() {
  if (nameWidth_ <= 0 || nameHeight_ <= 0 || name_.isEmpty()) return;
  // A font size of 48 starts at 40 and one of 8 at 12, so the start is never below the minimum
  // passed with it; a font without a pixel size starts at 40.
  const int start = std::clamp(nameFont_.pixelSize() > 0 ? nameFont_.pixelSize() : nameMaxSize, nameMinSize, nameMaxSize);
  const int size = TextFit::fitPixelSize(name_, nameFont_, nameWidth_, nameHeight_, nameMaxLines, nameMinSize, start, nameHeightFactor);
  if (size != nameFitSize_) {
    nameFitSize_ = size;
    emit changed();
  }
  // Reported even when the size is unchanged, because a newly set bar has not heard it yet.
  if (bar_) bar_->reportDishNameSize(this, nameFitSize_);
  emit namePixelSizeChanged();
}

/*
 * Turns the current order and its loyalty block into the texts of the guest's panel, and picks the
 * font size for the name. The base class's refresh() runs read(), which stores the texts and ends
 * in fitName(). The style and width setters end there too, so the font is right whichever of name,
 * style and width arrives last.
 */
#include "views/guest/ClientViewModel.h"

#include "app/models/context/Order.h"
#include "branding/translate/AppTranslates.h"
#include "support/utils/MoneyFormat.h"
#include "support/utils/ShownText.h"
#include "views/common/TextFit.h"

#include <algorithm>
#include <cmath>

ClientViewModel::ClientViewModel(QObject* parent) : GuestPanelViewModel(parent) {}

void ClientViewModel::read() {
  const Order* order = currentOrder();
  shown_ = order && order->client;
  const Loyalty& loyalty = currentLoyalty();
  greeting_ = Translates::toString(AppTranslates::profileGreeting);
  name_ = shown_ ? upperIfDesign(ShownText::fromOutside(order->client->name)) : QString();
  showPoints_ = loyalty.bonusEarnEnabled;
  pointsTitle_ = Translates::toString(AppTranslates::pluralBonusZero);
  // The points total as the order panel shows points: digit groups, no currency sign.
  pointsText_ = MoneyFormat::roundPrice_optionalDot(MoneyFormat::centsTowardZero(double(loyalty.clientPointsTotal)));
  // Any promotion suppresses the title. When the title applies, it takes the place of the greeting
  // message even if there is one.
  const bool recommendationsTitle = !loyalty.recommendations.empty() && loyalty.promotions.empty();
  const QString greetingMessage = ShownText::fromOutside(loyalty.clientGreetingMessage);
  bottomText_ = upperIfDesign(recommendationsTitle ? Translates::toString(AppTranslates::recommendationsTitle)
                                                   : greetingMessage);
  tall_ = !greetingMessage.isEmpty() || recommendationsTitle;
  fitName();
}

void ClientViewModel::setNameStyle(const QFont& style) {
  if (style == nameStyle_) return;
  nameStyle_ = style;
  emit nameInputChanged();
  fitName();
}

void ClientViewModel::setNameWidth(double width) {
  if (width == nameWidth_) return;
  nameWidth_ = width;
  emit nameInputChanged();
  fitName();
}

namespace {

// No text a guest reads is drawn smaller.
constexpr int minimumGuestPixelSize = 12;

}  // namespace

void ClientViewModel::fitName() {
  QFont fitted = nameStyle_;
  const int full = nameStyle_.pixelSize();
  if (full > 0 && nameWidth_ > 0 && !name_.isEmpty()) {
    // The lower limit is half the style's size but at least the guest minimum, and never above the
    // style itself: 40 gives 20, 18 gives 12 rather than 9, and 10 stays 10.
    const int floor = std::min(full, std::max(minimumGuestPixelSize, static_cast<int>(std::lround(full * 0.5))));
    fitted.setPixelSize(TextFit::fitPixelSize(name_, nameStyle_, nameWidth_, 0, 1, floor, full, 0));
  }
  // Every context reads the panel again; an unchanged font is not handed to the view again.
  if (fitted == nameFont_) return;
  nameFont_ = fitted;
  emit nameFontChanged();
}

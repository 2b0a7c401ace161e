#include "views/guest/ClientViewModel.h"

#include "app/models/context/Order.h"
#include "app/tools/ToolsMapper.h"
#include "branding/translate/AppTranslates.h"
#include "support/utils/ShownText.h"

ClientViewModel::ClientViewModel(QObject* parent) : GuestPanelModel(parent) {
  refresh();
}

void ClientViewModel::read() {
  const Order* order = currentOrder();
  shown_ = order && order->client;
  const Loyalty& loyalty = currentLoyalty();
  greeting_ = Translates::toString(AppTranslates::profileGreeting);
  name_ = shown_ ? upperIfDesign(ShownText::fromOutside(order->client->name)) : QString();
  showPoints_ = loyalty.bonusEarnEnabled;
  pointsTitle_ = Translates::toString(AppTranslates::pluralBonusZero);
  // The points total as the order panel shows points: digit groups, no currency sign.
  pointsText_ = ToolsMapper().roundPrice_optionalDot(double(loyalty.clientPointsTotal));
  const bool recommendationsTitle = !loyalty.recommendations.empty() && loyalty.promotions.empty();
  const QString greetingMessage = ShownText::fromOutside(loyalty.clientGreetingMessage);
  bottomText_ = upperIfDesign(recommendationsTitle ? Translates::toString(AppTranslates::recommendationsTitle)
                                                   : greetingMessage);
  tall_ = !greetingMessage.isEmpty() || recommendationsTitle;
}

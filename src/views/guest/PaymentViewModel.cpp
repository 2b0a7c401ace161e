#include "views/guest/PaymentViewModel.h"

#include "app/models/context/Order.h"
#include "branding/translate/AppTranslates.h"
#include "support/utils/ShownText.h"

PaymentViewModel::PaymentViewModel(QObject* parent) : GuestPanelModel(parent) {
  refresh();
}

void PaymentViewModel::read() {
  const Order* order = currentOrder();
  const Loyalty& loyalty = currentLoyalty();
  paid_ = order && order->isPayed();
  rewarded_ = paid_ && loyalty.orderPointsEarned >= 1 && order->client;
  title_ = upperIfDesign(Translates::toString(paid_ ? AppTranslates::dialogPaymentSuccessTitle
                                                    : AppTranslates::dialogPaymentTitle));
  if (!paid_) {
    message_ = Translates::toString(AppTranslates::dialogPaymentMessage);
  } else if (order->client && !order->client->name.empty()) {
    message_ = Translates::toString(AppTranslates::dialogPaymentSuccessMessageClientName);
    const qsizetype at = message_.indexOf(QStringLiteral("%s"));
    if (at >= 0) message_.replace(at, 2, ShownText::fromOutside(order->client->name));
  } else {
    message_ = Translates::toString(AppTranslates::dialogPaymentSuccessMessageAnonym);
  }
  pointsNumber_ = rewarded_ ? u'+' + QString::number(loyalty.orderPointsEarned) : QString();
  pointsWord_ = rewarded_ ? Translates::pluralBonus(loyalty.orderPointsEarned).toLower() : QString();
}

/*
 * Builds the payment notice from the current order each time the base class runs read(). Whether
 * the order is paid is settled first, since the title, the message and the three helpers all
 * depend on it: the QR code and the amount due belong to an unpaid order, the change and the
 * earned points to a paid one. Texts that do not apply are set empty, so nothing from an earlier
 * order stays.
 */
#include "views/guest/PaymentViewModel.h"

#include "app/models/context/Order.h"
#include "branding/translate/AppTranslates.h"
#include "support/utils/MoneyFormat.h"
#include "support/utils/ShownText.h"
#include "views/guest/BarcodeSymbol.h"

PaymentViewModel::PaymentViewModel(QObject* parent) : GuestPanelViewModel(parent) {}

void PaymentViewModel::read() {
  const Order* order = currentOrder();
  const Loyalty& loyalty = currentLoyalty();
  paid_ = order && order->isPayed();
  // A true paid_ implies an order, which makes the dereference valid. Fewer than one earned point
  // shows no reward.
  rewarded_ = paid_ && loyalty.orderPointsEarned >= 1 && order->client;
  title_ = upperIfDesign(Translates::toString(paid_ ? AppTranslates::dialogPaymentSuccessTitle
                                                    : AppTranslates::dialogPaymentTitle));
  if (!paid_) {
    message_ = Translates::toString(AppTranslates::dialogPaymentMessage);
  } else if (order->client && !order->client->name.empty()) {
    message_ = Translates::toString(AppTranslates::dialogPaymentSuccessMessageClientName);
    // Only the first placeholder is replaced, by position, so a "%s" inside the guest's name stays
    // as it is. A translation without the placeholder is shown unchanged.
    const qsizetype at = message_.indexOf(QStringLiteral("%s"));
    if (at >= 0) message_.replace(at, 2, ShownText::fromOutside(order->client->name));
  } else {
    message_ = Translates::toString(AppTranslates::dialogPaymentSuccessMessageAnonym);
  }
  pointsNumber_ = rewarded_ ? u'+' + QString::number(loyalty.orderPointsEarned) : QString();
  pointsWord_ = rewarded_ ? Translates::pluralBonus(loyalty.orderPointsEarned).toLower() : QString();
  readPaymentQr(order);
  readAmountDue(order);
  readChange(order);
}

void PaymentViewModel::readPaymentQr(const Order* order) {
  qrData_.clear();
  if (order && !paid_ && order->paymentQrData && !order->paymentQrData->empty()) {
    // A trial encoding whose bars are discarded: only the text is kept, and only if it can be
    // drawn.
    const QString data = QString::fromStdString(*order->paymentQrData);
    // Data too long for a code keeps the progress indicator; the failure is logged once.
    if (!BarcodeSymbol::encode(data, QStringLiteral("qr")).isNull()) qrData_ = data;
  }
  qrTitle_ = qrData_.isEmpty() ? QString() : Translates::toString(AppTranslates::paymentQrTitle);
}

void PaymentViewModel::readAmountDue(const Order* order) {
  // Without an order the amount is zero, which leaves both texts empty.
  const Decimal due = order ? order->payable(currentRoundingRule()) : Decimal();
  const bool shown = !paid_ && due > Decimal(0);
  amountDueLabel_ = shown ? Translates::toString(AppTranslates::paymentAmountDue) : QString();
  amountDueText_ = shown ? MoneyFormat::fixedPlaces(due, MoneyFormat::decimalPlaces(due)) +
                               MoneyFormat::currencySuffix(MoneyFormat::noBreakSpace)
                         : QString();
}

void PaymentViewModel::readChange(const Order* order) {
  // Needs paid_ from the same read(): it is what guarantees that the order is not null here.
  const bool due = paid_ && order->changeAmount && *order->changeAmount > Decimal(0);
  changeLabel_ = due ? Translates::toString(AppTranslates::changeDue) : QString();
  changeText_ = due ? MoneyFormat::roundPrice_optionalDot(*order->changeAmount) + MoneyFormat::currencySuffix() : QString();
}

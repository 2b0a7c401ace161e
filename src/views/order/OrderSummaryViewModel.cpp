/*
 * Refills the whole totals block from one order and announces it with a single signal. Each
 * animated figure is published as a number, a decimal count and a finished text, all taken from
 * the same Decimal.
 */
#include "views/order/OrderSummaryViewModel.h"

#include "branding/translate/AppTranslates.h"
#include "support/utils/MoneyFormat.h"

void OrderSummaryViewModel::update(const Order& order, RoundingRule rule, const OrderLook& look) {
  sumLabel = Translates::shown(AppTranslates::orderSummaryName);
  discountLabel = Translates::shown(AppTranslates::orderSummaryDiscount);
  pointsLabel = Translates::shown(AppTranslates::orderSummaryPoints);
  totalLabel = Translates::shown(AppTranslates::orderSummaryTotal);
  currency = MoneyFormat::currencySuffix();
  separator = MoneyFormat::groupSeparator;

  sumText = MoneyFormat::roundPrice_optionalDot(order.getTotalPrice());

  const Decimal& discount = order.discountAmount;
  const bool discounted = discount > Decimal(0);
  // The decimal count is found first because the text is formatted with it, and the view gets the
  // same count for the number.
  discountDecimals = MoneyFormat::decimalPlaces(discount);
  discountValue = discount.toDouble();
  discountText = MoneyFormat::fixedPlaces(discount, discountDecimals);
  discountPrefix = discounted ? QStringLiteral("\u2014") : QString();
  // A zero discount has no dash, and its figure and currency sign share the idle colour.
  discountColor = discounted ? look.reductionActive() : look.reductionIdle();
  discountCurrencyColor = discounted ? look.summaryColor() : look.reductionIdle();

  // The figure the total subtracts (to the cent), not a truncated one beside it.
  pointsText = MoneyFormat::roundPrice_optionalDot(order.pointsSpent());
  pointsColor = order.loyalty.orderPointsSpent > 0 ? look.reductionActive() : look.reductionIdle();

  const Decimal t = order.payable(rule);
  totalDecimals = MoneyFormat::decimalPlaces(t);
  totalValue = t.toDouble();
  totalText = MoneyFormat::fixedPlaces(t, totalDecimals);
  // Emitted last, so that bindings read only updated fields.
  emit changed();
}

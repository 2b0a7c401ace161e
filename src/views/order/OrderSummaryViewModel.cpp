#include "views/order/OrderSummaryViewModel.h"

#include "app/tools/ToolsMapperDecimal.h"
#include "branding/translate/AppTranslates.h"
#include "views/order/CounterText.h"

namespace {

Decimal pointsSpent(const Order& order) {
  return Decimal::fromDouble(order.loyalty.orderPointsSpent).value_or(Decimal()).round(2);
}

}  // namespace

Decimal OrderSummaryViewModel::total(const Order& order, RoundingRule rule) {
  const Decimal t = order.getTotalPrice() - order.discountAmount - pointsSpent(order);
  return ToolsMapperDecimal().roundByRule(t, rule);
}

void OrderSummaryViewModel::update(const Order& order, RoundingRule rule, const OrderLook& look) {
  const ToolsMapperDecimal mapper;
  sumLabel = Translates::shown(AppTranslates::orderSummaryName);
  discountLabel = Translates::shown(AppTranslates::orderSummaryDiscount);
  pointsLabel = Translates::shown(AppTranslates::orderSummaryPoints);
  totalLabel = Translates::shown(AppTranslates::orderSummaryTotal);
  currency = QStringLiteral(" \u20BD");
  separator = CounterText::separator();

  sumText = mapper.roundPrice_optionalDot(order.getTotalPrice());

  const Decimal& discount = order.discountAmount;
  const bool discounted = discount > Decimal(0);
  discountDecimals = mapper.decimalPlaces(discount);
  discountValue = discount.toDouble();
  discountText = CounterText::exact(discount, discountDecimals);
  discountPrefix = discounted ? QStringLiteral("\u2014") : QString();
  discountColor = discounted ? look.reductionActive : look.reductionIdle;
  discountCurrencyColor = discounted ? look.summaryColor : look.reductionIdle;

  // The figure the total subtracts (to the cent), not a truncated one beside it.
  pointsText = mapper.roundPrice_optionalDot(pointsSpent(order));
  pointsColor = order.loyalty.orderPointsSpent > 0 ? look.reductionActive : look.reductionIdle;

  const Decimal t = total(order, rule);
  totalDecimals = mapper.decimalPlaces(t);
  totalValue = t.toDouble();
  totalText = CounterText::exact(t, totalDecimals);

  summaryColor = look.summaryColor;
  sumColor = look.sumValueColor;
  totalColor = look.totalValueColor;
  dividerColor = look.summaryDivider;
  summaryStyle = look.summaryStyle.font;
  totalLabelStyle = look.totalLabelStyle.font;
  totalValueStyle = look.totalValueStyle.font;
  emit changed();
}

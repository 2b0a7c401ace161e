/*
 * Turns the current context into the ready-to-draw state of the order panel. New services, context
 * events, look changes and a new font scale all end in rebuild(), which builds the lines, measures
 * the price column, fills the title and tile fields and updates the summary, then emits rebuilt().
 * A context change also arms a flag that linesLaidOut() consumes, so later rebuilds for the same
 * context do not log the width again.
 */
#include "views/order/OrderViewModel.h"

#include "app/events/EventAppContextChanged.h"
#include "app/services/link/ServiceAppContext.h"
#include "branding/services/DesignSwitch.h"
#include "branding/translate/AppTranslates.h"
#include "support/libs/logger/Log.h"
#include "support/utils/MoneyFormat.h"
#include "support/utils/ShownText.h"
#include "views/order/OrderLineBuilder.h"

#include <QFontMetricsF>

namespace {

// Title numbers come from the terminal; a runaway one must not push the icons away.
constexpr qsizetype maxNumberLength = 40;

// The cut comes after fromOutside(), so the limit counts the converted text: a 50-character number
// shows its first 40. Without a number the title is the translated word alone.
QString titleText(const Order& order) {
  QString title = Translates::shown(AppTranslates::orderTitle);
  if (order.number) title += u' ' + ShownText::fromOutside(*order.number).left(maxNumberLength);
  return title;
}

double advance(const QString& text, const QFont& font) {
  return text.isEmpty() ? 0.0 : QFontMetricsF(font).horizontalAdvance(text);
}

}  // namespace

OrderViewModel::OrderViewModel(QObject* parent) : QObject(parent) {}

void OrderViewModel::setServices(ViewServices* services) {
  if (services == services_) return;
  services_ = services;
  // Dropped even when the new services are null or have no bus, otherwise the old bus would keep
  // driving this panel.
  contextSubscription_.reset();
  if (services_ && services_->events)
    contextSubscription_ =
        services_->events->subscribe<EventAppContextChanged>([this](const EventAppContextChanged&) { onContextChanged(); });
  emit servicesChanged();
  // The services may already hold a context whose event has passed, so the panel is filled now.
  onContextChanged();
}

void OrderViewModel::setLook(OrderLook* look) {
  if (look == look_) return;
  disconnect(lookConnection_);
  look_ = look;
  if (look_) lookConnection_ = connect(look_, &OrderLook::changed, this, &OrderViewModel::rebuild);
  emit lookChanged();
  rebuild();
}

void OrderViewModel::setFontScale(double scale) {
  if (scale == fontScale_) return;
  fontScale_ = scale;
  rebuild();
}

void OrderViewModel::onContextChanged() {
  // Armed before rebuild(), because its signals may make the view call linesLaidOut() at once.
  widthLogPending_ = true;
  rebuild();
  emit contextApplied();
}

// Amount and currency are measured in their own fonts and the sum is rounded up once at the end:
// rows of 38.3 and 49.6 give 50, so the widest text is not cut by a fraction.
double OrderViewModel::widestPrice(const std::vector<OrderLine>& lines) {
  double widest = 0;
  for (const OrderLine& line : lines)
    for (const OrderRow& row : line.rows)
      if (row.hasPrice())
        widest = std::max(widest, advance(row.amount, row.amountStyle) + advance(row.currency, row.currencyStyle));
  return std::ceil(widest);
}

void OrderViewModel::rebuild() {
  // Keeps the previous values and emits nothing. A holder without a context is different: it goes
  // on with an empty order and clears the panel.
  if (!services_ || !services_->context || !look_) return;
  const std::optional<AppContext>& context = services_->context->context();
  const Order order = context && context->order ? *context->order : Order{};
  const RoundingRule rule = context ? context->roundingRule : RoundingRule::down;
  const OrderLook& look = *look_;

  const OrderLineBuilder builder(look, DesignSwitch::effectiveDesign().isDefaultUpperCase());
  std::vector<OrderLine> lines;
  lines.reserve(order.orderItems.size());
  // The flags mark the first and the last line; a single item gets both.
  for (size_t i = 0; i < order.orderItems.size(); ++i)
    lines.push_back(builder.build(order.orderItems[i], i == 0, i + 1 == order.orderItems.size()));
  // Must precede the move below, which takes the lines away.
  priceColumnWidth_ = widestPrice(lines);
  lines_.setLines(std::move(lines));

  title_ = titleText(order);

  const Loyalty& loyalty = order.loyalty;
  tilesVisible_ = loyalty.loyaltyEnabled;
  pointsTileVisible_ = loyalty.loyaltyEnabled && loyalty.bonusEarnEnabled;
  promotionsLabel_ = Translates::shown(AppTranslates::orderPromotions);
  promotionsText_ = QString::number(loyalty.promotionsApplied);
  const bool promoted = loyalty.promotionsApplied > 0;
  promotionsTileColor_ = promoted ? look.promotionsTileActive() : look.promotionsTileIdle();
  promotionsTextColor_ = promoted ? look.promotionsTextActive() : look.promotionsTextIdle();
  pointsLabel_ = Translates::shown(order.client ? AppTranslates::orderFutureBonuses : AppTranslates::orderFutureBonusesAnonym);
  pointsValue_ = double(loyalty.orderPointsEarned);
  pointsText_ = MoneyFormat::fixedPlaces(Decimal(loyalty.orderPointsEarned), 0);
  // The plus needs at least 1, the active colours more than 0. Whole numbers pass both or neither;
  // a fraction such as 0.4 would pass only the second.
  pointsPrefix_ = loyalty.orderPointsEarned >= 1 ? QStringLiteral("+ ") : QString();
  const bool earning = loyalty.orderPointsEarned > 0;
  pointsTileColor_ = earning ? look.pointsTileActive() : look.pointsTileIdle();
  pointsTextColor_ = earning ? look.pointsTextActive() : look.pointsTextIdle();

  summary_.update(order, rule, look);
  // Emitted last, so bindings never read a half-filled set of fields.
  emit rebuilt();
}

void OrderViewModel::linesLaidOut() {
  if (!widthLogPending_) return;
  widthLogPending_ = false;
  const QString width = priceColumnWidth_ > 0 ? QString::number(priceColumnWidth_) : QStringLiteral("null");
  logI(QStringLiteral("Orders fullCreated maxWidth[%1]").arg(width));
}

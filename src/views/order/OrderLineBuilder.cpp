/*
 * Lays an order item out as a flat list of rows from top to bottom, each carrying its own indent,
 * spacing, colours and fonts. build() decides the sequence, and its helpers append to the same
 * line, so the order of the calls is the order on screen. A simple item gives one priced product
 * and one block with all its modifiers. A compound item gives an unpriced product row with the
 * item's own modifiers, then a divider, a priced product and that product's modifiers for each of
 * its two products.
 */
#include "views/order/OrderLineBuilder.h"

#include "branding/translate/AppTranslates.h"
#include "support/utils/MoneyFormat.h"
#include "support/utils/ShownText.h"

#include <QRegularExpression>

namespace {

// Design units of the line layout.
constexpr int productTop = 12;
constexpr int modifierIndent = 20;
constexpr int headingTop = 10;
constexpr int firstModifierTop = 15;
constexpr int modifierTop = 12;
constexpr int compoundIndent = 20;
constexpr int compoundGap = 20;
constexpr int bottomWithModifiers = 17;
constexpr int bottomPlain = 12;

}  // namespace

// The look is kept by reference and must outlive the builder. The heading text is fetched once
// here and reused for every line built.
OrderLineBuilder::OrderLineBuilder(const OrderLook& look, bool upperCase)
    : look_(look), upperCase_(upperCase), modifiersTitle_(Translates::shown(AppTranslates::orderModifiersTitle)) {}

bool OrderLineBuilder::isCompound(const OrderItem& item) {
  // build() dereferences item.secondary on the strength of this check, so the test for presence
  // has to stay in it and come first.
  return item.secondary && !item.secondary->isEmpty();
}

QString OrderLineBuilder::productName(const std::string& name) const {
  // A run of bracketed segments with the blanks around it becomes one space, so the words
  // on both sides stay apart.
  static const QRegularExpression bracketed(QStringLiteral("(\\s*\\[[^\\]]*\\]\\s*)+"),
                                            QRegularExpression::UseUnicodePropertiesOption);
  QString text = ShownText::fromOutside(name);
  // In "Cola [0.5 l] [cold] Zero" both segments match as one run, which gives "Cola Zero". A
  // segment at either end leaves a single space, which trimmed() then removes. A "[" that is never
  // closed does not match and stays in the name.
  text.replace(bracketed, QStringLiteral(" "));
  text = text.trimmed();
  return upperCase_ ? text.toUpper() : text;
}

OrderLine OrderLineBuilder::build(const OrderItem& item, bool isFirst, bool isLast) const {
  OrderLine line;
  line.isFirst = isFirst;
  line.isLast = isLast;
  const int top = isFirst ? 0 : productTop;
  const bool compound = isCompound(item);

  std::vector<ModifierItem> modifiers = item.modifiers;
  // A compound item's primary modifiers are left out here because they are drawn under that
  // product's own row below; merging them as well would show them twice.
  if (!compound) modifiers.insert(modifiers.end(), item.primary.modifiers.begin(), item.primary.modifiers.end());

  addProduct(line, item.primary, 0, top, !compound);
  addModifierBlock(line, modifiers, modifierIndent);
  if (compound) {
    for (const ProductItem* product : {&item.primary, &*item.secondary}) {
      OrderRow divider;
      divider.kind = OrderRow::Kind::divider;
      divider.indent = compoundIndent;
      divider.top = compoundGap;
      divider.dividerColor = look_.lineDivider();
      divider.dividerThickness = look_.dividerSize();
      line.rows.push_back(divider);
      // The line's own top space is added to the gap: 20 + 12 = 32 units in a later line, 20 in
      // the first one.
      addProduct(line, *product, compoundIndent, compoundGap + top, true);
      addModifierBlock(line, product->modifiers, compoundIndent + modifierIndent);
    }
  }
  if (!isLast) line.bottom = modifiers.empty() ? bottomPlain : bottomWithModifiers;
  return line;
}

void OrderLineBuilder::addProduct(OrderLine& line, const ProductItem& product, int indent, int top, bool withPrice) const {
  OrderRow row;
  row.kind = OrderRow::Kind::product;
  row.indent = indent;
  row.top = top;
  row.name = productName(product.name);
  row.nameColor = look_.nameColor();
  row.nameStyle = look_.nameStyle();
  row.nameLineHeight = look_.nameLineHeight();
  row.amountColor = look_.amountColor();
  row.amountStyle = look_.amountStyle();
  row.currencyColor = look_.amountColor();
  row.currencyStyle = look_.amountStyle();
  if (withPrice) {
    // A quantity of exactly one stays empty and is not shown. Without a price the amount stays
    // empty too, which makes hasPrice() false.
    if (product.quantity != Decimal(1)) row.quantity = MoneyFormat::roundPrice_optionalDot(product.quantity);
    row.amount = MoneyFormat::roundPrice_optionalDot(product.cost);
    row.currency = MoneyFormat::currencySuffix();
  }
  line.rows.push_back(row);
}

void OrderLineBuilder::addModifierBlock(OrderLine& line, const std::vector<ModifierItem>& modifiers, int indent) const {
  if (modifiers.empty()) return;
  OrderRow heading;
  heading.kind = OrderRow::Kind::heading;
  heading.indent = indent;
  heading.top = headingTop;
  heading.name = modifiersTitle_;
  heading.nameColor = look_.headingColor();
  heading.nameStyle = look_.headingStyle();
  heading.nameLineHeight = look_.headingLineHeight();
  heading.dividerColor = look_.headingDivider();
  heading.dividerThickness = look_.headingDividerThickness();
  line.rows.push_back(heading);
  bool first = true;
  for (const ModifierItem& modifier : modifiers) {
    // Three modifiers get top spaces of 15, 12 and 12.
    line.rows.push_back(modifierRow(modifier, indent, first ? firstModifierTop : modifierTop));
    first = false;
  }
}

OrderRow OrderLineBuilder::modifierRow(const ModifierItem& modifier, int indent, int top) const {
  OrderRow row;
  row.kind = OrderRow::Kind::modifier;
  row.indent = indent;
  row.top = top;
  const QString name = ShownText::fromOutside(modifier.name).trimmed();
  row.name = upperCase_ ? name.toUpper() : name;
  row.nameColor = look_.nameColor();
  row.nameStyle = look_.nameStyle();
  row.nameLineHeight = look_.nameLineHeight();
  const bool positive = modifier.cost > Decimal(0);
  row.amountColor = positive ? look_.modifierAmountPositive() : look_.modifierAmountOther();
  row.amountStyle = look_.modifierAmountStyle();
  row.currencyColor = look_.amountColor();
  row.currencyStyle = look_.amountStyle();
  // A modifier with a quantity of zero or less is drawn as a name only, whatever its cost.
  if (modifier.quantity > Decimal(0)) {
    row.quantity = MoneyFormat::roundPrice_optionalDot(modifier.quantity);
    row.amount = (positive ? QStringLiteral("+ ") : QString()) + MoneyFormat::roundPrice_optionalDot(modifier.cost);
    row.currency = MoneyFormat::currencySuffix();
  }
  return row;
}

/*
 * Turns the in-band markup of a promotion name into typed text runs, and those runs into coloured
 * spans. nameTextItems drives the work: it cleans the raw string, fixes its line breaks and
 * prices, cuts it to the allowed lines, then hands one text run to the splitters. Each splitter
 * opens just the runs still typed as text, so the order of the splits decides which tag wins.
 * buildSpans takes the finished runs, while prepareDishName stands apart and treats dish names
 * alone.
 */
#include "branding/tools/ToolsRichText.h"

#include "support/utils/MoneyFormat.h"

#include <QRegularExpression>

namespace {

struct ColorTag {
  TextItemType type;
  const char* tag;
};

// The closing "@" is part of each tag, so "@GENERAL@" does not match inside "@GENERAL_V2@" and the
// longer names need no special place in the order.
constexpr ColorTag colorTags[] = {
    {TextItemType::plain_1, "@PLAIN_1@"},       {TextItemType::plain_2, "@PLAIN_2@"},
    {TextItemType::basic_1, "@BASIC_1@"},       {TextItemType::basic_2, "@BASIC_2@"},
    {TextItemType::basic_3, "@BASIC_3@"},       {TextItemType::dark_1, "@DARK_1@"},
    {TextItemType::dark_2, "@DARK_2@"},         {TextItemType::superdark, "@SUPERDARK@"},
    {TextItemType::light, "@LIGHT@"},           {TextItemType::general, "@GENERAL@"},
    {TextItemType::generalV2, "@GENERAL_V2@"},  {TextItemType::secondary, "@SECONDARY@"},
    {TextItemType::secondaryV2, "@SECONDARY_V2@"}, {TextItemType::tertiary, "@TERTIARY@"},
    {TextItemType::green, "@GREEN@"},           {TextItemType::error, "@ERROR@"},
    {TextItemType::success, "@SUCCESS@"},       {TextItemType::hint, "@HINT@"},
};

// Two characters, a backslash and an "n", as they arrive in the data; not a line feed.
const QString escapedBreak = QStringLiteral("\\n");

}  // namespace

namespace {

// Each hidden part ends at the next tag: a greedy match would also swallow the visible text
// between two hidden parts.
void removeHidden(QString& text) {
  static const QString tag = QLatin1String(ToolsRichText::hideTag);
  // The dot has to match line feeds too, because a hidden part may span several lines. A tag
  // without a partner matches nothing and stays in the text.
  static const QRegularExpression hidden(tag + QStringLiteral(".*?") + tag, QRegularExpression::DotMatchesEverythingOption);
  text.remove(hidden);
}

}  // namespace

std::vector<TextItem> ToolsRichText::prepareText(const QString& text) {
  QString escaped = text;
  escaped.replace(u'\n', escapedBreak);
  removeHidden(escaped);
  // Real line feeds and breaks written as backslash and "n" both come out as real line feeds.
  escaped.replace(escapedBreak, QStringLiteral("\n"));
  return {TextItem{escaped, TextItemType::text, QString()}};
}

void ToolsRichText::splitByTag(std::vector<TextItem>& items, const QString& tag, TextItemType type) {
  for (std::size_t i = 0; i < items.size();) {
    if (items[i].type != TextItemType::text) {
      ++i;
      continue;
    }
    // Empty pieces are kept here because the parity of the index tells inside from outside.
    // "!code!X!code! now" gives "", "X", " now": X has index 1 and gets the type, although it is
    // the first piece stored.
    const QStringList pieces = items[i].text.split(tag, Qt::KeepEmptyParts, Qt::CaseInsensitive);
    std::vector<TextItem> split;
    for (qsizetype k = 0; k < pieces.size(); ++k) {
      if (pieces[k].isEmpty()) continue;
      split.push_back(TextItem{pieces[k], k % 2 == 1 ? type : TextItemType::text, QString()});
    }
    // A single plain piece or none at all counts as unchanged, and the run then keeps its original
    // string.
    const bool changed = split.size() > 1 || (split.size() == 1 && split.front().type != TextItemType::text);
    if (!changed) {
      ++i;
      continue;
    }
    items.erase(items.begin() + static_cast<std::ptrdiff_t>(i));
    items.insert(items.begin() + static_cast<std::ptrdiff_t>(i), split.begin(), split.end());
    // Steps over the pieces just inserted: the plain ones no longer hold this tag, and the typed
    // ones are not to be split.
    i += split.size();
  }
}

void ToolsRichText::splitByPromocode(std::vector<TextItem>& items) {
  splitByTag(items, QString::fromLatin1(codeTag), TextItemType::promocode);
}

void ToolsRichText::splitByColors(std::vector<TextItem>& items) {
  for (const ColorTag& tag : colorTags) splitByTag(items, QString::fromLatin1(tag.tag), tag.type);
}

void ToolsRichText::keepPricesTogether(QString& text) {
  // A figure grouped by spaces ("1 500"), with the rouble sign after it or not, or a figure
  // and its sign ("500 ₽"): one word for the line breaker.
  static const QRegularExpression price(QStringLiteral("\\d{1,3}(?: \\d{3})+(?: ") + MoneyFormat::currencySign +
                                        QStringLiteral(")?|\\d+ ") + MoneyFormat::currencySign);
  QString out;
  qsizetype at = 0;
  for (auto it = price.globalMatch(text); it.hasNext();) {
    const QRegularExpressionMatch match = it.next();
    out += text.mid(at, match.capturedStart() - at);
    out += match.captured().replace(u' ', MoneyFormat::noBreakSpace);
    at = match.capturedEnd();
  }
  // A match ends past position 0, so 0 here means that nothing matched and the text can stay as it
  // is.
  if (at == 0) return;
  out += text.mid(at);
  text = out;
}

std::vector<TextItem> ToolsRichText::nameTextItems(const QString& name, int maxLines) {
  QString text = name;
  // An empty pair has to go before the split. "!code!!code!Pizza" would yield one plain piece,
  // count as unchanged and show its tags.
  text.remove(QStringLiteral("!code!!code!"));
  static const QRegularExpression leadingSpace(QStringLiteral("^\\s+"));
  text.remove(leadingSpace);
  // Both spellings of a break become line feeds before the steps below, which count lines by that
  // character alone.
  text.replace(escapedBreak, QStringLiteral("\n"));
  text.replace(QStringLiteral("/n"), QStringLiteral("\n"));
  // Hidden parts go before the name is cut to its lines: a cut inside one would leave its
  // opening tag and the hidden text on the glass.
  removeHidden(text);
  // A leading promo code stands on a line of its own.
  static const QRegularExpression leadingCode(QStringLiteral("^(!code!.*!code! )"));
  // "!code!A!code! Pizza" breaks after the space that follows the code. The new line counts
  // towards maxLines, so a limit of 1 keeps the code and drops "Pizza".
  if (const QRegularExpressionMatch match = leadingCode.match(text); match.hasMatch())
    text.insert(match.capturedEnd(1), u'\n');
  keepPricesTogether(text);
  if (maxLines > 0) {
    const QStringList lines = text.split(u'\n');
    text = lines.mid(0, maxLines).join(u'\n');
  }
  std::vector<TextItem> items = prepareText(text);
  // Codes come before colours, so a colour tag inside a code does not split it.
  splitByPromocode(items);
  splitByColors(items);
  return items;
}

std::vector<TextSpan> ToolsRichText::buildSpans(const std::vector<TextItem>& items, const std::optional<QColor>& styleColor,
                                                const QColor& codeColor, bool upperCase) {
  const QColor base = styleColor.value_or(QColor(Qt::white));
  std::vector<TextSpan> spans;
  spans.reserve(items.size());
  for (const TextItem& item : items) {
    const QString text = upperCase ? item.text.toUpper() : item.text;
    spans.push_back(TextSpan{text, item.type == TextItemType::promocode ? codeColor : base});
  }
  return spans;
}

QString ToolsRichText::prepareDishName(const QString& name) {
  using MoneyFormat::currencySign, MoneyFormat::noBreakSpace;
  static const QRegularExpression groupedPrice(QStringLiteral("(\\d+) (\\d+) ") + currencySign);
  static const QRegularExpression price(QStringLiteral("(\\d+) ") + currencySign);
  QString text = name;
  // The grouped form goes first. Were the single one to run before it, "1 200 ₽" would lose the
  // space before the sign, the grouped pattern would no longer match, and the line could still
  // break after the 1.
  text.replace(groupedPrice, QStringLiteral("\\1") + noBreakSpace + QStringLiteral("\\2") + noBreakSpace + currencySign);
  text.replace(price, QStringLiteral("\\1") + noBreakSpace + currencySign);
  return text;
}

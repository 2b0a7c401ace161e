#pragma once

#include "branding/tools/TextItem.h"

#include <QColor>
#include <QString>
#include <optional>
#include <vector>

// One styled piece of a promotion name, ready to draw.
struct TextSpan {
  QString text;
  QColor color;
  bool operator==(const TextSpan&) const = default;
};

// The in-band markup of promotion names: hidden parts ("!hide!"), promo codes ("!code!"),
// colour runs ("@GENERAL@" ...) and line breaks ("\n", "/n"). Pure functions: which colour a
// run is drawn in is the caller's (the promotion look's) choice.
class ToolsRichText {
 public:
  static constexpr const char* hideTag = "!hide!";
  static constexpr const char* codeTag = "!code!";

  // Removes the hidden parts; one text run.
  static std::vector<TextItem> prepareText(const QString& text);
  // Splits the text runs at the promo code tag.
  static void splitByPromocode(std::vector<TextItem>& items);
  // Splits the text runs at every colour tag, in tag order.
  static void splitByColors(std::vector<TextItem>& items);
  // Splits the text runs at one tag (any letter case): odd pieces get the type, even ones
  // stay text, empty pieces go. A run that yields no typed piece stays as it was.
  static void splitByTag(std::vector<TextItem>& items, const QString& tag, TextItemType type);
  // The whole pipeline for a promotion name (its prices kept whole); maxLines 0 or less
  // keeps every line.
  static std::vector<TextItem> nameTextItems(const QString& name, int maxLines);

  // One span per run: text and colour runs in the style's colour (white without one),
  // promo codes in the code colour.
  static std::vector<TextSpan> buildSpans(const std::vector<TextItem>& items, const std::optional<QColor>& styleColor,
                                          const QColor& codeColor, bool upperCase);
  // Prices inside a dish name stay on one line: "1 200 ₽" with no-break spaces.
  static QString prepareDishName(const QString& name);
  // Prices in a promotion name stay on one line: the spaces of "1 500 ₽" and "500 ₽"
  // become no-break spaces.
  static void keepPricesTogether(QString& text);
};

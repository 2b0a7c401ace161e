#pragma once

#include <QColor>
#include <QFont>
#include <QString>

// The colours and text styles of the order panel under the active preset and colour theme.
// A style is the font of one of the design's text styles at the design's font scale, with its
// line height; the view draws with these values and the price column is measured with them.
struct OrderLook {
  struct Style {
    QString name;
    QFont font;
    double lineHeight = 0;  // pixels; 0 keeps the font's own
  };

  // The panel's own colour, the screen's background behind the lines and the totals
  QColor panelBackground;

  // Title bar
  QColor titleBackground;
  QColor titleColor;
  QColor iconColor;
  Style titleStyle;

  // Lines: names, quantities and prices ("amount"), modifier amounts, modifier headings
  Style nameStyle;
  QColor nameColor;
  Style amountStyle;
  QColor amountColor;
  Style modifierAmountStyle;
  QColor modifierAmountPositive;
  QColor modifierAmountOther;
  Style headingStyle;
  QColor headingColor;
  QColor headingDivider;
  double headingDividerThickness = 1.0;
  QColor lineDivider;
  double dividerSize = 1.0;

  // Loyalty tiles
  Style tileLabelStyle;
  Style tileValueStyle;
  QColor promotionsTileActive;
  QColor promotionsTextActive;
  QColor promotionsTileIdle;
  QColor promotionsTextIdle;
  QColor pointsTileActive;
  QColor pointsTextActive;
  QColor pointsTileIdle;
  QColor pointsTextIdle;

  // Totals
  Style summaryStyle;
  QColor summaryColor;
  QColor sumValueColor;
  QColor summaryDivider;
  QColor reductionActive;  // discount and points spent above zero
  QColor reductionIdle;
  Style totalLabelStyle;
  Style totalValueStyle;
  QColor totalValueColor;

  static OrderLook current();
};

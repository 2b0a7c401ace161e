#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The order panel: its title bar, lines, loyalty tiles and totals.
// Read in QML as Looks.order; the order's view model takes it as an input for the rows and
// the figures whose colour follows the order (a tile that is active, a discount above zero),
// and measures the price column with its fonts. Every value follows the design's changes.
class OrderLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.order")
  // The panel's own colour, the screen's background behind the lines and the totals.
  Q_PROPERTY(QColor panelBackground READ panelBackground NOTIFY changed)

  Q_PROPERTY(QColor titleBackground READ titleBackground NOTIFY changed)
  Q_PROPERTY(QColor titleColor READ titleColor NOTIFY changed)
  Q_PROPERTY(QColor iconColor READ iconColor NOTIFY changed)
  Q_PROPERTY(QFont titleStyle READ titleStyle NOTIFY changed)

  Q_PROPERTY(QFont nameStyle READ nameStyle NOTIFY changed)
  Q_PROPERTY(double nameLineHeight READ nameLineHeight NOTIFY changed)
  Q_PROPERTY(QColor nameColor READ nameColor NOTIFY changed)
  Q_PROPERTY(QFont amountStyle READ amountStyle NOTIFY changed)
  Q_PROPERTY(QColor amountColor READ amountColor NOTIFY changed)
  Q_PROPERTY(QFont modifierAmountStyle READ modifierAmountStyle NOTIFY changed)
  Q_PROPERTY(QColor modifierAmountPositive READ modifierAmountPositive NOTIFY changed)
  Q_PROPERTY(QColor modifierAmountOther READ modifierAmountOther NOTIFY changed)
  Q_PROPERTY(QFont headingStyle READ headingStyle NOTIFY changed)
  Q_PROPERTY(double headingLineHeight READ headingLineHeight NOTIFY changed)
  Q_PROPERTY(QColor headingColor READ headingColor NOTIFY changed)
  Q_PROPERTY(QColor headingDivider READ headingDivider NOTIFY changed)
  Q_PROPERTY(double headingDividerThickness READ headingDividerThickness NOTIFY changed)
  Q_PROPERTY(QColor lineDivider READ lineDivider NOTIFY changed)
  Q_PROPERTY(double dividerSize READ dividerSize NOTIFY changed)

  Q_PROPERTY(QFont tileLabelStyle READ tileLabelStyle NOTIFY changed)
  Q_PROPERTY(QFont tileValueStyle READ tileValueStyle NOTIFY changed)
  Q_PROPERTY(QColor promotionsTileActive READ promotionsTileActive NOTIFY changed)
  Q_PROPERTY(QColor promotionsTextActive READ promotionsTextActive NOTIFY changed)
  Q_PROPERTY(QColor promotionsTileIdle READ promotionsTileIdle NOTIFY changed)
  Q_PROPERTY(QColor promotionsTextIdle READ promotionsTextIdle NOTIFY changed)
  Q_PROPERTY(QColor pointsTileActive READ pointsTileActive NOTIFY changed)
  Q_PROPERTY(QColor pointsTextActive READ pointsTextActive NOTIFY changed)
  Q_PROPERTY(QColor pointsTileIdle READ pointsTileIdle NOTIFY changed)
  Q_PROPERTY(QColor pointsTextIdle READ pointsTextIdle NOTIFY changed)

  Q_PROPERTY(QFont summaryStyle READ summaryStyle NOTIFY changed)
  Q_PROPERTY(QColor summaryColor READ summaryColor NOTIFY changed)
  Q_PROPERTY(QColor sumValueColor READ sumValueColor NOTIFY changed)
  Q_PROPERTY(QColor summaryDivider READ summaryDivider NOTIFY changed)
  Q_PROPERTY(QColor reductionActive READ reductionActive NOTIFY changed)
  Q_PROPERTY(QColor reductionIdle READ reductionIdle NOTIFY changed)
  Q_PROPERTY(QFont totalLabelStyle READ totalLabelStyle NOTIFY changed)
  Q_PROPERTY(QFont totalValueStyle READ totalValueStyle NOTIFY changed)
  Q_PROPERTY(QColor totalValueColor READ totalValueColor NOTIFY changed)

 public:
  explicit OrderLook(const Design& design, QObject* parent = nullptr);

  QColor panelBackground() const;

  // Title bar
  QColor titleBackground() const;
  QColor titleColor() const;
  QColor iconColor() const;
  QFont titleStyle() const;

  // Lines: names, quantities and prices ("amount"), modifier amounts, modifier headings.
  // The amounts read at least 3:1 on the panel.
  QFont nameStyle() const;
  double nameLineHeight() const;
  QColor nameColor() const;
  QFont amountStyle() const;
  QColor amountColor() const;
  QFont modifierAmountStyle() const;
  QColor modifierAmountPositive() const;
  QColor modifierAmountOther() const;
  QFont headingStyle() const;
  double headingLineHeight() const;
  QColor headingColor() const;
  QColor headingDivider() const;
  double headingDividerThickness() const;
  // Between the two products of a line, and above the totals.
  QColor lineDivider() const;
  double dividerSize() const;

  // Loyalty tiles: a tile's texts read at least 3:1 on it. The tile's figure is drawn at
  // most 80 % of the total's size, so the total stays the panel's largest figure.
  QFont tileLabelStyle() const;
  QFont tileValueStyle() const;
  QColor promotionsTileActive() const;
  QColor promotionsTextActive() const;
  QColor promotionsTileIdle() const;
  QColor promotionsTextIdle() const;
  QColor pointsTileActive() const;
  // The brand's colour for secondary button texts when it names one.
  QColor pointsTextActive() const;
  QColor pointsTileIdle() const;
  QColor pointsTextIdle() const;

  // Totals; the figures read at least 3:1 on the panel.
  QFont summaryStyle() const;
  QColor summaryColor() const;
  QColor sumValueColor() const;
  QColor summaryDivider() const;
  // The discount and the points spent above zero, and at zero.
  QColor reductionActive() const;
  QColor reductionIdle() const;
  QFont totalLabelStyle() const;
  QFont totalValueStyle() const;
  QColor totalValueColor() const;

 signals:
  void changed();

 private:
  // The designed colours, before they are made readable.
  QColor designedPromotionsTextActive() const;
  QColor designedPromotionsTextIdle() const;
  QColor designedPointsTextActive() const;
  QColor designedPointsTextIdle() const;
  // The modern preset's light text of the totals.
  QColor modernLightText() const;
  QColor onPanel(const QColor& amount) const;
  QColor onTile(const QColor& text, const QColor& tile) const;

  const Design& d_;
};

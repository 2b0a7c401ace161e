#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The recommended dishes.
// Read in QML as Looks.recommendation; every value follows the design's changes.
class RecommendationLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.recommendation")
  Q_PROPERTY(QColor surround READ surround NOTIFY changed)
  Q_PROPERTY(QColor card READ card NOTIFY changed)
  Q_PROPERTY(QFont textFont READ textFont NOTIFY changed)
  Q_PROPERTY(QColor name READ name NOTIFY changed)
  Q_PROPERTY(QColor size READ size NOTIFY changed)
  Q_PROPERTY(QColor price READ price NOTIFY changed)
  Q_PROPERTY(QColor priceOnDishBackground READ priceOnDishBackground NOTIFY changed)
  Q_PROPERTY(QColor currencyOnDishBackground READ currencyOnDishBackground NOTIFY changed)
  Q_PROPERTY(QColor dishPrice READ dishPrice NOTIFY changed)
  Q_PROPERTY(QColor dishCurrency READ dishCurrency NOTIFY changed)

 public:
  explicit RecommendationLook(const Design& design, QObject* parent = nullptr);

  // Around the card, for its rounded corners.
  QColor surround() const;
  // The card without a colour taken from its picture.
  QColor card() const;
  // Every text of the card: styleSmall12's family and spacing at weight 600; the card sets the size.
  QFont textFont() const;
  QColor name() const;
  // The size text, and the currency sign beside the price.
  QColor size() const;
  QColor price() const;
  // When the brand sets a dish background ("background_dish"), the price and currency sign.
  QColor priceOnDishBackground() const;
  QColor currencyOnDishBackground() const;
  // The price and currency sign as the brand has them: over a dish background the two
  // above, else the brand's price colour ("product_list_price_text_color") or price(), and size().
  QColor dishPrice() const;
  QColor dishCurrency() const;

  // The colour taken from a picture can be anything: a text below 3:1 on the card takes
  // colorPlain000000, or the surround's light colour when black does not read either.
  Q_INVOKABLE QColor readableOnCard(const QColor& text, const QColor& card) const;

 signals:
  void changed();

 private:
  bool dishBackgroundSet() const;

  const Design& d_;
};

/*
 * Supplies the colours and the font of the recommended dishes' cards from the current design, with
 * the brand's settings taking precedence for a dish's price and currency sign. Nothing is cached:
 * designChanged is passed on as changed, and QML then reads the values again. The arguments of
 * pick() stand for basic, classic and modern.
 */
#include "views/looks/RecommendationLook.h"

RecommendationLook::RecommendationLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &RecommendationLook::changed);
}

QColor RecommendationLook::surround() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

QColor RecommendationLook::card() const {
  return d_.pick(d_.colorPlainFFFFFF(), d_.colorPlain000000(), d_.colorPlain000000());
}

// The weight is set on a local copy, so styleSmall12 keeps its own for its other users.
QFont RecommendationLook::textFont() const {
  QFont font = d_.styleSmall12();
  font.setWeight(static_cast<QFont::Weight>(600));
  return font;
}

QColor RecommendationLook::name() const {
  return d_.pick(d_.color101010(), d_.colorBasicD8D8D8(), d_.themed(d_.colorBasicF0F0F0(), d_.colorBasic202020()));
}

QColor RecommendationLook::size() const {
  return d_.pick(d_.colorDark606060(), d_.colorDark808080(), d_.colorBasicD0D0D0());
}

QColor RecommendationLook::price() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.themed(d_.colorSecondaryFFDC60(), d_.colorBasic202020()));
}

QColor RecommendationLook::priceOnDishBackground() const {
  return d_.pick(d_.color101010(), d_.colorGeneralD1B155(), d_.themed(d_.colorSecondaryFFDC60(), d_.colorBasic202020()));
}

QColor RecommendationLook::currencyOnDishBackground() const {
  return d_.pick(d_.color101010(), d_.colorDark808080(), d_.colorBasicD0D0D0());
}

// Only the presence of a value counts, not what it holds; any non-null value switches both
// dishPrice() and dishCurrency().
bool RecommendationLook::dishBackgroundSet() const {
  const QVariant background = d_.config(QStringLiteral("background_dish"));
  return background.isValid() && !background.isNull();
}

// The dish background is tested first, so with one set the brand's price colour is not consulted.
QColor RecommendationLook::dishPrice() const {
  if (dishBackgroundSet()) return priceOnDishBackground();
  const QColor brand(d_.config(QStringLiteral("product_list_price_text_color")).toString());
  return brand.isValid() ? brand : price();
}

QColor RecommendationLook::dishCurrency() const {
  return dishBackgroundSet() ? currencyOnDishBackground() : size();
}

// The fallback is settled first, because the text's own check needs it ready. surround() is the
// last resort and is not measured against the card.
QColor RecommendationLook::readableOnCard(const QColor& text, const QColor& card) const {
  const QColor contrasting = d_.readable(d_.colorPlain000000(), card, surround());
  return d_.readable(text, card, contrasting);
}

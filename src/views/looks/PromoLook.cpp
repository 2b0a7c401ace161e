/*
 * Turns the current design into the colours, fonts, gaps and flags the promotion bar and its cards
 * are drawn with. Values are computed on request and not cached; designChanged is passed on as
 * changed, so QML reads them again. Many getters choose with pick(), whose arguments stand in the
 * order basic, classic, modern. Tag texts are first checked against their fill, then a brand
 * colour may replace them, and the modern backing is derived from that result.
 */
#include "views/looks/PromoLook.h"

// The design is kept by reference, not copied, so it must outlive this object.
PromoLook::PromoLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &PromoLook::changed);
}

namespace {

// Alpha runs from 0 to 255, so 230 is about 90 % opaque and the 150 below about 59 %.
constexpr int tagBackingAlpha = 230;
constexpr int titleVeilAlpha = 150;
constexpr double bodyTextContrast = 4.5;
constexpr double largeTextContrast = 3.0;
// From this size a title's run reads as large text.
constexpr int largeTextPixels = 24;

// The text colour when it reads on its fill, else the one of the pair that reads best there
// (the text's own when neither reads better).
QColor readableOnFill(const QColor& text, const QColor& fill, const QColor& a, const QColor& b, double minimumRatio) {
  return Design::readable(text, fill, Design::mostContrasting({text, a, b}, fill), minimumRatio);
}

}  // namespace

QColor PromoLook::surround() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

double PromoLook::indicatorGap() const {
  return d_.pick(20.0, 10.0, 20.0);
}

double PromoLook::pagePadding() const {
  return d_.pick(0.0, 0.0, 20.0);
}

PromoLook::Card PromoLook::card() const {
  return d_.pick(Card::Basic, Card::Classic, Card::Modern);
}

double PromoLook::pictureMargin() const {
  return d_.pick(0.0, 0.0, 10.0);
}

QColor PromoLook::pictureBackground() const {
  const QColor none(Qt::transparent);
  return d_.pick(none, d_.colorPlain000000(), none);
}

QColor PromoLook::toneBase() const {
  const QColor none(Qt::transparent);
  return d_.pick(none, d_.themed(d_.colorBasicF8F8F8(), d_.colorPlain000000()), none);
}

QColor PromoLook::toneGradient() const {
  const QColor none(Qt::transparent);
  return d_.pick(none, d_.themed(d_.colorBasicF8F8F8(), d_.colorBasic080808()), none);
}

QColor PromoLook::frame() const {
  return d_.pick(QColor(Qt::transparent), d_.colorSecondary625225(), d_.colorBasicD0D0D0());
}

QColor PromoLook::firstTag() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorGeneralFF6060());
}

QColor PromoLook::otherTag() const {
  return d_.pick(d_.color101010(), d_.colorBasic080808(), d_.colorSecondaryFFDC60());
}

// The brand colour is applied last and so is drawn as given, without the contrast check. For the
// first tag only classic takes it; otherTagText() takes it in classic and modern, and basic in
// neither.
QColor PromoLook::firstTagText() const {
  const QColor designed = d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicD8D8D8(), d_.colorGeneralFF6060());
  return d_.isClassic() ? brandTagText(onTagFill(designed, firstTag())) : onTagFill(designed, firstTag());
}

QColor PromoLook::otherTagText() const {
  const QColor designed = d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicD8D8D8(), d_.colorSecondaryFFDC60());
  return d_.isBasic() ? onTagFill(designed, otherTag()) : brandTagText(onTagFill(designed, otherTag()));
}

// Modern has to return early: its designed text and tag colour are the same, such as
// colorGeneralFF6060 for the first tag, and a colour on itself has a ratio of 1:1, which would
// fail the 4.5 check.
QColor PromoLook::onTagFill(const QColor& text, const QColor& fill) const {
  // Modern tags are outlines on a backing of their own; the others are filled with the tag colour.
  if (d_.isModern()) return text;
  return readableOnFill(text, fill, d_.colorPlain000000(), d_.pick(d_.colorPlainFFFFFF(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0()),
                        bodyTextContrast);
}


// The plain names can swap light and dark with the theme, so the darker one is found by measuring:
// the lower its ratio to pure black, the darker the colour. Outside basic the alpha of 0 leaves
// the veil invisible.
QColor PromoLook::titleVeil() const {
  QColor veil = Design::contrastRatio(d_.colorPlain000000(), Qt::black) < Design::contrastRatio(d_.colorPlainFFFFFF(), Qt::black)
                    ? d_.colorPlain000000()
                    : d_.colorPlainFFFFFF();
  veil.setAlpha(d_.isBasic() ? titleVeilAlpha : 0);
  return veil;
}

QColor PromoLook::firstTagBacking() const {
  return tagBacking(firstTagText());
}

QColor PromoLook::otherTagBacking() const {
  return tagBacking(otherTagText());
}

// Works from the final text colour, after any brand colour, so the backing follows it: a light
// text gets the darker plain colour. The alpha is set after the choice and plays no part in it.
QColor PromoLook::tagBacking(const QColor& text) const {
  if (!d_.isModern()) return QColor(Qt::transparent);
  const QColor a = d_.colorPlain000000(), b = d_.colorPlainFFFFFF();
  QColor backing = Design::mostContrasting({a, b}, text);
  backing.setAlpha(tagBackingAlpha);
  return backing;
}

// A configured value that does not parse as a colour gives an invalid QColor, and the designed
// colour stays.
QColor PromoLook::brandTagText(const QColor& designed) const {
  const QColor brand(d_.config(QStringLiteral("banner_label_text_color")).toString());
  return brand.isValid() ? brand : designed;
}

QFont PromoLook::tagFont() const {
  return d_.pick(d_.styleSmall12(), d_.styleSmall12(), d_.styleSmall14());
}

QFont PromoLook::nameFont() const {
  return d_.pick(d_.styleBasic60(), d_.styleTitle70(), d_.styleBasic60());
}

// Must name the same styles as nameFont(), preset by preset, or the title is spaced for another
// font.
double PromoLook::nameLineHeight() const {
  const DesignLineHeights& heights = *d_.lineHeights();
  return d_.pick(heights.styleBasic60(), heights.styleTitle70(), heights.styleBasic60());
}

QColor PromoLook::nameText() const {
  return d_.pick(d_.themed(d_.colorPlainFFFFFF(), d_.color101010()), d_.themed(d_.colorBasic080808(), d_.colorBasicD8D8D8()),
                 d_.colorSecondaryFFDC60());
}

bool PromoLook::nameCentred() const {
  return !d_.isBasic();
}

bool PromoLook::nameShrinksWhenLong() const {
  return d_.isModern();
}

QColor PromoLook::nameCode() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorGeneralFF6060());
}

// The transparent result doubles as the sign for no box, which nameTextOnHighlight() tests by its
// alpha. That method also takes its replacement texts from basic_1 and basic_3, so both need an
// entry in each preset. A tag may differ by preset: plain_1 is colorPlainFFFFFF in basic but
// colorPlain000000 in classic and modern.
QColor PromoLook::nameHighlight(TextItemType type) const {
  using T = TextItemType;
  const QColor none(Qt::transparent);
  switch (d_.preset()) {
    case Design::Preset::Basic:
      switch (type) {
        case T::plain_1: return d_.colorPlainFFFFFF();
        case T::plain_2: return d_.colorPlain000000();
        case T::basic_1: return d_.colorBasicF8F8F8();
        case T::basic_2: return d_.colorBasicD8D8D8();
        case T::basic_3: return d_.color101010();
        case T::dark_1: return d_.colorDark606060();
        case T::superdark: return d_.colorSuperDark383838();
        case T::light: return d_.colorLight202020();
        case T::general: return d_.colorGeneralFF1E1E();
        case T::generalV2: return d_.colorGeneral008D42();
        case T::secondary: return d_.colorSecondaryFEC001();
        case T::secondaryV2: return d_.colorSecondaryFE9901();
        case T::green: return d_.colorGreen43AF00();
        case T::error: return d_.colorErrorFF1E1E();
        case T::success: return d_.colorSuccess42AF00();
        default: return none;
      }
    case Design::Preset::Classic:
      switch (type) {
        case T::plain_1: return d_.colorPlain000000();
        case T::basic_1: return d_.colorBasicF8F8F8();
        case T::basic_2: return d_.colorBasicD8D8D8();
        case T::basic_3: return d_.colorBasic080808();
        case T::dark_1: return d_.colorDark808080();
        case T::dark_2: return d_.colorDark686868();
        case T::superdark: return d_.colorSuperDark303030();
        case T::general: return d_.colorGeneralD1B155();
        case T::secondary: return d_.colorSecondary625225();
        case T::tertiary: return d_.colorTertiaryF4B500();
        case T::error: return d_.colorErrorD15555();
        case T::success: return d_.colorSuccess51CF5E();
        case T::hint: return d_.colorHintFFF1DC();
        default: return none;
      }
    case Design::Preset::Modern:
      switch (type) {
        case T::plain_1: return d_.colorPlain000000();
        case T::basic_1: return d_.colorBasicF0F0F0();
        case T::basic_2: return d_.colorBasicD0D0D0();
        case T::basic_3: return d_.colorBasic202020();
        case T::dark_1: return d_.colorDark583030();
        case T::general: return d_.colorGeneralFF6060();
        case T::secondary: return d_.colorSecondaryFFDC60();
        case T::tertiary: return d_.colorTertiaryFFEEB1();
        case T::green: return d_.colorGreen00740C();
        case T::error: return d_.colorError7F0000();
        case T::success: return d_.colorSuccess027F00();
        default: return none;
      }
  }
  return none;
}

// Without a box there is no fill to measure against, so the text stays. With one, a contrast of
// 3.5 is enough at 24 pixels, where 3.0 is needed, but at 23 pixels it misses 4.5 and the best of
// the text, basic_1 and basic_3 is drawn.
QColor PromoLook::nameTextOnHighlight(const QColor& text, const QColor& box, int pixelSize) const {
  if (box.alpha() == 0) return text;
  const double needed = pixelSize >= largeTextPixels ? largeTextContrast : bodyTextContrast;
  return readableOnFill(text, box, nameHighlight(TextItemType::basic_1), nameHighlight(TextItemType::basic_3), needed);
}

// Asks for the family by style name, as the styles named here are not those of nameFont(). The
// comparison is exact, so a different spelling or case gives the empty result.
QString PromoLook::nameTallLineBoxFamily() const {
  const QString family = d_.styleFamily(d_.pick(QStringLiteral("styleName40"), QStringLiteral("styleName50"), QStringLiteral("styleName42")));
  return family == u"Pragmatica" || family == u"Helsa Display" ? family : QString();
}

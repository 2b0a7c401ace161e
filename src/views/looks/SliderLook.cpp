/*
 * Describes the slide indicator for each preset: the plate, the dots and the number badge. Basic
 * and modern draw the other dots as rings, classic as faint filled squares, so fill, border width
 * and border colour have to be changed together. Each getter reads the design anew, and changed
 * tells QML to do the same.
 */
#include "views/looks/SliderLook.h"

SliderLook::SliderLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &SliderLook::changed);
}

QColor SliderLook::background() const {
  return d_.pick(d_.themed(d_.color101010(), d_.colorBasicF8F8F8()), d_.colorBasic080808(),
                 d_.themed(d_.colorPlain000000(), d_.colorBasicF0F0F0()));
}

double SliderLook::dotsRadius() const {
  return d_.isBasic() ? 12 : 0;
}

QColor SliderLook::currentDot() const {
  return d_.pick(d_.colorSecondaryFEC001(), d_.colorGeneralD1B155(), d_.colorSecondaryFFDC60());
}

QColor SliderLook::otherDot() const {
  // Without a fill, a basic or modern dot is visible only through its border of 1.5 or 2.
  if (!d_.isClassic()) return Qt::transparent;
  QColor faint = d_.colorBasicD8D8D8();
  // 102 of 255 is 40% opacity, set on a local copy of the design's colour.
  faint.setAlpha(102);
  return faint;
}

double SliderLook::otherDotSize() const {
  return d_.isModern() ? 6 : 10;
}

double SliderLook::otherDotBorder() const {
  // Classic has no border because otherDot() already fills its squares.
  return d_.pick(1.5, 0.0, 2.0);
}

QColor SliderLook::otherDotBorderColor() const {
  return d_.pick(d_.themed(d_.colorSecondaryFEC001(), d_.colorLight202020()), QColor(Qt::transparent),
                 d_.themed(d_.colorBasicD0D0D0(), d_.colorBasic202020()));
}

bool SliderLook::roundDots() const {
  return !d_.isClassic();
}

QFont SliderLook::badgeStyle() const {
  if (d_.isModern()) {
    // The modern badge is the small style's family and size, bold.
    QFont bold;
    // Starting from a default font leaves out the style's other settings, such as letter spacing.
    // The style must be sized in pixels, since pixelSize() returns -1 for a font sized in points.
    bold.setFamily(d_.styleSmall14().family());
    bold.setPixelSize(d_.styleSmall14().pixelSize());
    bold.setWeight(QFont::Bold);
    return bold;
  }
  return d_.isBasic() ? d_.themed(d_.styleSmall12(), d_.styleSmall14()) : d_.styleSmall12();
}

QColor SliderLook::badgeText() const {
  return d_.pick(d_.themed(d_.colorPlainFFFFFF(), d_.colorLight202020()), d_.colorBasicF8F8F8(),
                 d_.themed(d_.colorBasicF0F0F0(), d_.colorBasic202020()));
}

/*
 * Answers each question about a control's look by reading the design at the moment of the call;
 * nothing is cached, so a design change only has to be passed on as changed(). Most answers go
 * through pick(), whose arguments stand in the order basic, classic, modern. Brand settings for
 * the button radius, button text and overlay tone come before the preset's values. Hints and
 * enabled primary labels are also checked for contrast with what they stand on.
 */
#include "views/looks/ControlsLook.h"

// The design is held by reference, so it must outlive this object. Its one signal stands for every
// notifying property here, and QML then reads them all again.
ControlsLook::ControlsLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &ControlsLook::changed);
}

QFont ControlsLook::buttonFont() const {
  return d_.pick(d_.styleMedium20(), d_.styleSmall14(), d_.styleMedium20());
}

QColor ControlsLook::secondaryBorder() const {
  return d_.pick(d_.color101010(), d_.colorBasic080808(), d_.colorBasic202020());
}

QColor ControlsLook::divider() const {
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorBasicD8D8D8(), d_.colorBasicD0D0D0());
}

QFont ControlsLook::fieldFont() const {
  return d_.styleMedium20();
}

QColor ControlsLook::fieldText() const {
  return d_.pick(d_.color101010(), d_.colorBasic080808(), d_.colorBasic202020());
}

namespace {

// The text colour moved toward the background as far as it still reads as body text.
QColor softenedText(const QColor& text, const QColor& background) {
  // Tries the softest mix first and steps back toward the plain text until 4.5:1 is reached. Black
  // on white by the WCAG ratio: share 0.5 gives about 4.0 and is refused, 0.45 gives about 4.7 and
  // is taken. If no mix passes, the text comes back unsoftened.
  for (double share = 0.6; share > 0; share -= 0.05) {
    const QColor mixed = QColor::fromRgbF(text.redF() + (background.redF() - text.redF()) * share,
                                          text.greenF() + (background.greenF() - text.greenF()) * share,
                                          text.blueF() + (background.blueF() - text.blueF()) * share);
    if (Design::contrastRatio(mixed, background) >= 4.5) return mixed;
  }
  return text;
}

}  // namespace

QColor ControlsLook::fieldHint() const {
  // The palette's secondary grey where it reads on the dialog's box; else the field's text
  // softened only so far that a placeholder still reads, not as a faint trace.
  const QColor box = d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
  // The box above is the same pick as DialogLook::box(); the two have to change together, or the
  // hint is measured against a background it is not drawn on.
  const QColor grey = d_.pick(d_.colorDark606060(), d_.colorDark808080(), d_.colorDark583030());
  return Design::readable(grey, box, softenedText(fieldText(), box), 4.5);
}

QColor ControlsLook::fieldUnderline() const {
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorBasicD8D8D8(), d_.colorBasicD0D0D0());
}

QColor ControlsLook::fieldFocus() const {
  return d_.pick(d_.color101010(), d_.colorDark808080(), d_.colorDark583030());
}

QColor ControlsLook::fieldError() const {
  return d_.pick(d_.colorErrorFF1E1E(), d_.colorErrorD15555(), d_.colorError7F0000());
}

QColor ControlsLook::fieldLabel() const {
  return d_.pick(d_.colorGeneral008D42(), d_.colorSecondary625225(), d_.colorBasicF0F0F0());
}

QFont ControlsLook::fieldLabelFont() const {
  return d_.pick(d_.styleSmall12(), d_.styleSmall12(), d_.styleSmall14());
}

QColor ControlsLook::progressDot() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorSecondaryFFDC60());
}

bool ControlsLook::roundProgressDots() const {
  return !d_.isModern();
}

namespace {

// The colour is taken by value, so the palette's own entry keeps its alpha. Alpha runs from 0 to
// 255: 102 is 40% and 204 is 80%.
QColor withOpacity(QColor color, int alpha) {
  color.setAlpha(alpha);
  return color;
}

}  // namespace

double ControlsLook::buttonRadius() const {
  // A brand radius of 0 is still a choice and gives square corners; only an unset one falls back
  // to 4 for basic and 0 for the other two.
  return d_.buttonBorderRadius().value_or(d_.pick(4.0, 0.0, 0.0));
}

QColor ControlsLook::primaryBackground() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorSecondaryFFDC60());
}

QColor ControlsLook::primaryBackgroundDisabled() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorSecondary625225(), d_.colorDark583030());
}

QColor ControlsLook::primaryText() const {
  // A valid brand colour returns before the contrast check and so is used unchanged on any fill.
  if (d_.buttonPrimaryTextColor().isValid()) return d_.buttonPrimaryTextColor();
  const QColor designed = d_.pick(d_.colorBasicF8F8F8(), d_.colorBasic080808(),
                                  d_.themed(d_.colorBasic202020(), d_.colorBasicF0F0F0()));
  // A button's text reads as body text (4.5:1) on its fill; where the designed one does not,
  // the better of the palette's two text colours stands in.
  const QColor fill = primaryBackground();
  const QColor textA = d_.pick(d_.colorBasicF8F8F8(), d_.colorBasic080808(), d_.colorBasicF0F0F0());
  const QColor textB = d_.pick(d_.color101010(), d_.colorBasicF8F8F8(), d_.colorBasic202020());
  // Both candidates are measured against the enabled fill. A designed label at 3:1 misses the 4.5
  // limit, so whichever of textA and textB contrasts more replaces it.
  return d_.readable(designed, fill, Design::mostContrasting({textA, textB}, fill), 4.5);
}

QColor ControlsLook::primaryTextDisabled() const {
  // The brand's colour serves the disabled label too, so with it set the two states differ only in
  // fill and cover.
  if (d_.buttonPrimaryTextColor().isValid()) return d_.buttonPrimaryTextColor();
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorBasic080808(),
                 d_.themed(d_.colorBasic202020(), d_.colorBasicF0F0F0()));
}

QColor ControlsLook::primaryDisabledCover() const {
  // Only modern lays a veil over the disabled button, black at about 10% (26 of 255); the others
  // rely on their disabled fill.
  return d_.pick(QColor(Qt::transparent), QColor(Qt::transparent), QColor(0, 0, 0, 26));
}

QColor ControlsLook::preloaderTone() const {
  if (d_.preloaderTone().isValid()) return d_.preloaderTone();
  return d_.pick(withOpacity(d_.colorPlain000000(), 102), withOpacity(d_.colorSuperDark303030(), 204),
                 withOpacity(d_.colorPlain000000(), 102));
}

QString ControlsLook::preloaderImage() const {
  return d_.preloaderImage();
}

bool ControlsLook::preloaderHidden() const {
  return d_.preloaderMissing();
}

QColor ControlsLook::iconColor() const {
  return d_.pick(d_.color101010(), d_.colorBasicD8D8D8(), d_.colorBasic202020());
}

QColor ControlsLook::shimmerLow() const {
  // Low and high share one base colour and differ only in alpha, 30% here against 60% in
  // shimmerHigh(), so the shimmer changes strength and not hue.
  return withOpacity(d_.pick(d_.colorBasicD8D8D8(), d_.colorBasicD8D8D8(), d_.colorBasicD0D0D0()), 77);
}

QColor ControlsLook::shimmerHigh() const {
  return withOpacity(d_.pick(d_.colorBasicD8D8D8(), d_.colorBasicD8D8D8(), d_.colorBasicD0D0D0()), 153);
}

QString ControlsLook::caps(const QString& text) const {
  // toUpper() can lengthen a text, as "ß" becomes "SS", so measure the result and not the input.
  return d_.isDefaultUpperCase() ? text.toUpper() : text;
}

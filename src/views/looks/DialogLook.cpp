/*
 * Picks the dialogs' colours, fonts and two layout choices from the design, afresh on each call.
 * The design's change signal is passed on as changed(), which makes QML read them again.
 */
#include "views/looks/DialogLook.h"

DialogLook::DialogLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &DialogLook::changed);
}

QColor DialogLook::box() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

QColor DialogLook::text() const {
  return d_.pick(d_.color101010(), d_.colorBasic080808(), d_.colorBasic202020());
}

QColor DialogLook::error() const {
  return d_.pick(d_.colorErrorFF1E1E(), d_.colorErrorD15555(), d_.colorError7F0000());
}

QFont DialogLook::errorLineFont() const {
  return d_.pick(d_.styleSmall12(), d_.styleSmall12(), d_.styleSmall14());
}

QColor DialogLook::pinError() const {
  // Matches error() only in basic; classic and modern take the colours that ControlsLook uses for
  // its primary buttons.
  return d_.pick(d_.colorErrorFF1E1E(), d_.colorGeneralD1B155(), d_.colorSecondaryFFDC60());
}

QColor DialogLook::pinPending() const {
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorBasicD8D8D8(), d_.colorBasicD0D0D0());
}

bool DialogLook::errorLabelBelowTitle() const {
  // Classic and modern both answer false here and in secondaryOutlined(), so basic alone has the
  // different alert layout.
  return d_.isBasic();
}

bool DialogLook::secondaryOutlined() const {
  return d_.isBasic();
}

QFont DialogLook::titleFont() const {
  return d_.styleMedium20();
}

QFont DialogLook::messageFont() const {
  return d_.styleSmall14();
}

QFont DialogLook::debugFont() const {
  return d_.styleSmall12();
}

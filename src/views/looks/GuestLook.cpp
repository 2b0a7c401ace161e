/*
 * Picks the guest panels' look from the design on each call and passes its changes on as
 * changed(). The text colours depend on one another: panel() gives the background, and text() and
 * plainText() fall back to contrasting() where their own colour does not read on it.
 */
#include "views/looks/GuestLook.h"

GuestLook::GuestLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &GuestLook::changed);
}

QColor GuestLook::panel() const {
  return d_.pick(d_.colorPlainFFFFFF(), d_.colorPlain000000(), d_.colorPlain000000());
}

QColor GuestLook::contrasting() const {
  // Has to stay the opposite of panel() preset by preset: dark on the light basic panel, light on
  // the black ones.
  return d_.pick(d_.colorPlain000000(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

QColor GuestLook::text() const {
  return d_.readable(d_.pick(d_.color101010(), d_.colorBasicF8F8F8(), d_.colorBasic202020()), panel(), contrasting());
}

QColor GuestLook::plainText() const {
  // In classic and modern this is the panel's own palette entry, a contrast of 1:1, so
  // contrasting() is what shows there.
  return d_.readable(d_.colorPlain000000(), panel(), contrasting());
}

QColor GuestLook::accent() const {
  return d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorGeneralFF6060());
}

QColor GuestLook::divider() const {
  return d_.pick(d_.colorBasicD8D8D8(), d_.colorBasicD8D8D8(), d_.colorBasicD0D0D0());
}

QFont GuestLook::nameStyle() const {
  return d_.pick(d_.styleName40(), d_.styleName50(), d_.styleName42());
}

QColor GuestLook::avatarBox() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

QColor GuestLook::avatarIcon() const {
  // The dark modern theme names nearly the accent box's colour for the icon: then it takes the
  // colour that stands out.
  return d_.readable(avatarBox(), accent(), d_.pick(d_.colorPlainFFFFFF(), d_.colorBasic080808(), d_.colorPlain000000()),
                     1.5);
}

QFont GuestLook::captionFont() const {
  return d_.styleSmall12();
}

QFont GuestLook::plainTextFont() const {
  return d_.styleMedium20();
}

int GuestLook::plainTextMinimumSize() const {
  // pixelSize() is -1 for a font sized in points, so this style has to be set in pixels.
  return d_.styleSmall14().pixelSize();
}

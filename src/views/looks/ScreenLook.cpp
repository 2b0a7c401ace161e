/*
 * Looks up each colour and font in the design on every call and caches nothing, so forwarding the
 * design's signal is enough to make QML read fresh values. The two welcome colours also depend on
 * background(), since they are checked for contrast against it.
 */
#include "views/looks/ScreenLook.h"

// The design is held by reference and must outlive this object.
ScreenLook::ScreenLook(const Design& design, QObject* parent) : QObject(parent), d_(design) {
  connect(&design, &Design::designChanged, this, &ScreenLook::changed);
}

QColor ScreenLook::background() const {
  return d_.pick(d_.colorPlainFFFFFF(), d_.colorBasic080808(), d_.colorGeneralFF6060());
}

QColor ScreenLook::surround() const {
  return d_.pick(d_.colorBasicF8F8F8(), d_.colorBasicF8F8F8(), d_.colorBasicF0F0F0());
}

namespace {

// The colour when it reads on the background, else the one of the plain pair that reads best.
QColor readableOn(const Design& d, const QColor& colour, const QColor& background, double ratio) {
  const QColor plain = Design::mostContrasting({d.colorPlain000000(), d.colorPlainFFFFFF()}, background);
  return d.readable(colour, background, plain, ratio);
}

}  // namespace

QColor ScreenLook::welcomeText() const {
  const QColor text = d_.pick(d_.color101010(), d_.colorBasicD8D8D8(), d_.colorBasic202020());
  return readableOn(d_, text, background(), 4.5);
}

QColor ScreenLook::welcomeLogo() const {
  const QColor accent = d_.pick(d_.colorGeneralFF1E1E(), d_.colorGeneralD1B155(), d_.colorBasic202020());
  // The logo needs a contrast of only 3:1, the greeting text 4.5:1.
  return readableOn(d_, accent, background(), 3.0);
}

QFont ScreenLook::welcomeFont() const {
  return d_.styleName40();
}

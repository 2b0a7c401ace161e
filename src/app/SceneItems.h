#pragma once

#include "support/libs/json/JsonReader.h"

#include <QStringList>

class QQuickWindow;

// The visible elements of a Qt Quick scene in reading order, for checking a rendered
// screen without looking at pixels.
class SceneItems {
 public:
  // [{"kind","name","text"|"source"|"data","x","y","w","h","color"}...] in window pixels; the kinds are
  // widget, text, image, icon (a one-colour vector icon, its asset as the source) and code;
  // a text that is elided or cut to its line count has "truncated": true (and "elided": true
  // when an ellipsis was drawn), one wider than its box "overflows": true. Texts also give
  // "font" (the family asked for), "fontUsed" (the one drawn), "px" (the size asked for),
  // "pxDrawn" (the size drawn, once a text that shrinks to its box has shrunk), "bold" and
  // "glyphs" ([x, y, w, h] of the drawn lines); a picture that did not
  // load has "failed": true; what lies in a dialog or notice names it as "layer"; what is
  // drawn see-through gives its "opacity"; what a clipping ancestor hides has "clipped": true
  // and a disabled control's parts "disabled": true.
  static Json collect(QQuickWindow& window, double devicePixelRatio);
  // The sources of the scene's pictures that are still loading (hidden ones too: some show
  // themselves only once they are ready).
  static QStringList loadingPictures(QQuickWindow& window);
};

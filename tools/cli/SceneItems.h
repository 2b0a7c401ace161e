#pragma once

#include "support/libs/json/JsonReader.h"

class QQuickWindow;

// The visible elements of a Qt Quick scene in reading order, for checking a rendered
// screen without looking at pixels.
class SceneItems {
 public:
  // [{"kind","name","text"|"source"|"data","x","y","w","h","color"}...] in window pixels; the kinds are
  // widget, text, image, icon (a one-colour vector icon, its asset as the source) and code;
  // a text that is elided or cut to its line count has "truncated": true.
  static Json collect(QQuickWindow& window, double devicePixelRatio);
  // True when no image of the scene is still loading.
  static bool isSettled(QQuickWindow& window);
};

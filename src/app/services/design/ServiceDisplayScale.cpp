/*
 * Picks the design base nearer to the window's shape and derives the width, height and common
 * factors from it. init() stores the new values before it calls the listeners, so a listener that
 * reads the factors sees the new ones.
 */
#include "app/services/design/ServiceDisplayScale.h"

#include "support/libs/logger/Log.h"

#include <cmath>

namespace {

QString number(double value) {
  return QString::number(value, 'g', 12);
}

}  // namespace

void ServiceDisplayScale::init(const QSizeF& logicalSize, double devicePixelRatio) {
  if (logicalSize.isEmpty() || devicePixelRatio <= 0) {
    logE(QStringLiteral("Error init context is Null or not mounted"));
    return;
  }
  const double width = logicalSize.width() * devicePixelRatio;
  const double height = logicalSize.height() * devicePixelRatio;
  const double ratio = width / height;
  // The nearer aspect ratio wins and a tie goes to the wide base: 1280 x 1024 has 1.25, which is
  // 0.083 from 4:3 and 0.25 from 1:1, so it is wide.
  const bool wideScreen = std::abs(ratio - 4.0 / 3.0) <= std::abs(ratio - 1.0);
  // The base is multiplied by the pixel ratio as the window was, so the ratio cancels out: 1280 x
  // 1024 at ratio 2 gives 2560 / 2048 = 1.25 and 2048 / 1536 = 1.333.
  const QSizeF defaultSize = QSizeF(wideScreen ? wideBase : squareBase) * devicePixelRatio;
  const double scaleW = width / defaultSize.width();
  const double scaleH = height / defaultSize.height();
  // Every sized binding of the screen follows the listeners: the same factors again are no change.
  if (initialized_ && wideScreen == isWideScreen_ && scaleW == scaleW_ && scaleH == scaleH_)
    return;
  // The first valid call gets here even at 1024 x 768, where the factors equal their defaults, so
  // listeners hear of it once.
  initialized_ = true;
  isWideScreen_ = wideScreen;
  defaultSize_ = defaultSize;
  scaleW_ = scaleW;
  scaleH_ = scaleH;
  // The smaller factor, so what is scaled by it fits in both directions.
  scaleF_ = std::min(scaleW_, scaleH_);
  logI(QStringLiteral("Display size h[%1] w[%2]").arg(number(height), number(width)));
  logI(QStringLiteral("Default size Size(%1, %2)")
           .arg(QString::number(defaultSize_.width(), 'f', 1), QString::number(defaultSize_.height(), 'f', 1)));
  logI(QStringLiteral("ScaleFactor in app w[%1] h[%2] fs[%3]").arg(number(scaleW_), number(scaleH_), number(scaleF_)));

  // A copy, because a listener may add or remove listeners while the loop runs; one removed during
  // the round is still called in it.
  const auto listeners = listeners_;
  for (const auto& [id, listener] : listeners) listener();
}

int ServiceDisplayScale::addListener(Listener listener) {
  const int id = nextListenerId_++;
  listeners_.emplace_back(id, std::move(listener));
  return id;
}

void ServiceDisplayScale::removeListener(int id) {
  std::erase_if(listeners_, [id](const auto& entry) { return entry.first == id; });
}

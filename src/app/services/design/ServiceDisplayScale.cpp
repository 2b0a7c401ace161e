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
  logI(QStringLiteral("Display size h[%1] w[%2]").arg(number(height), number(width)));

  const double ratio = width / height;
  const double d43 = std::abs(ratio - 4.0 / 3.0);
  const double d11 = std::abs(ratio - 1.0);
  isWideScreen_ = d43 <= d11;
  const QSize base = isWideScreen_ ? wideBase : squareBase;
  defaultSize_ = QSizeF(base) * devicePixelRatio;
  logI(QStringLiteral("Default size Size(%1, %2)")
           .arg(QString::number(defaultSize_.width(), 'f', 1), QString::number(defaultSize_.height(), 'f', 1)));

  scaleW_ = width / defaultSize_.width();
  scaleH_ = height / defaultSize_.height();
  scaleF_ = std::min(scaleW_, scaleH_);
  logI(QStringLiteral("ScaleFactor in app w[%1] h[%2] fs[%3]").arg(number(scaleW_), number(scaleH_), number(scaleF_)));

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

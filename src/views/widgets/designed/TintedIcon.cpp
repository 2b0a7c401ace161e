/*
 * Paints an SVG as a flat shape in one colour. setAsset() reads the bytes once and keeps them;
 * paint() renders them into an off-screen image, recolours it, clips it if asked and copies it to
 * the item. The setters schedule a repaint only when a value really changes.
 */
#include "views/widgets/designed/TintedIcon.h"

#include "branding/AppAssets.h"
#include "views/common/CachedImageProvider.h"

#include <QImage>
#include <QPainter>
#include <QQuickWindow>
#include <QtMath>
#include <QSvgRenderer>

TintedIcon::TintedIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void TintedIcon::setAsset(const QString& asset) {
  if (asset == asset_) return;
  asset_ = asset;
  // An unreadable asset leaves empty bytes, for which paint() draws nothing.
  svg_ = AppAssets::read(asset).value_or(QByteArray());
  emit assetChanged();
  update();
}

void TintedIcon::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit colorChanged();
  update();
}

void TintedIcon::setCircle(bool circle) {
  if (circle == circle_) return;
  circle_ = circle;
  emit circleChanged();
  update();
}

void TintedIcon::paint(QPainter* painter) {
  if (svg_.isEmpty() || width() <= 0 || height() <= 0) return;
  QSvgRenderer renderer(svg_);
  if (!renderer.isValid()) return;
  // The image is sized in device pixels to stay sharp: a 24 wide item at ratio 1.5 gets 36 pixels.
  const qreal ratio = window() ? window()->effectiveDevicePixelRatio() : 1.0;
  QImage image(QSize(qCeil(width() * ratio), qCeil(height() * ratio)), QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    // The inner block ends this painter before the image is drawn below.
    QPainter shape(&image);
    renderer.render(&shape, QRectF(QPointF(0, 0), image.size()));
    // SourceIn keeps the drawing's alpha and replaces its colours, so the image must start
    // transparent.
    shape.setCompositionMode(QPainter::CompositionMode_SourceIn);
    shape.fillRect(image.rect(), color_);
    if (circle_) {
      shape.setCompositionMode(QPainter::CompositionMode_DestinationIn);
      shape.drawImage(0, 0, CachedImageProvider::circleMask(image.size()));
    }
  }
  painter->drawImage(QRectF(0, 0, width(), height()), image);
}

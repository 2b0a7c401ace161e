/*
 * Paints an SVG asset in one colour. A changed asset or colour schedules a repaint, and paint()
 * then loads the file, renders it into an off-screen image and recolours it there.
 */
#include "views/guest/TintedIcon.h"

#include "branding/AppAssets.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>

TintedIcon::TintedIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void TintedIcon::setAsset(const QString& asset) {
  if (asset == asset_) return;
  asset_ = asset;
  emit changed();
  update();
}

void TintedIcon::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  emit changed();
  update();
}

void TintedIcon::paint(QPainter* painter) {
  const QSize size(qCeil(width()), qCeil(height()));
  if (asset_.isEmpty() || size.isEmpty()) return;
  QSvgRenderer renderer(AppAssets::filePath(asset_));
  if (!renderer.isValid()) return;
  // A 24x24 icon in a 100x50 item is scaled to 50x50 and starts at x = 25.
  const QSizeF fitted = QSizeF(renderer.defaultSize()).scaled(QSizeF(size), Qt::KeepAspectRatio);
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  QPainter layer(&image);
  renderer.render(&layer, QRectF(QPointF((size.width() - fitted.width()) / 2, (size.height() - fitted.height()) / 2), fitted));
  // SourceIn keeps the alpha already drawn, so the fill colours the icon's shape and leaves the
  // rest transparent.
  layer.setCompositionMode(QPainter::CompositionMode_SourceIn);
  layer.fillRect(image.rect(), color_);
  layer.end();
  painter->drawImage(QPointF(0, 0), image);
}

/*
 * Draws an SVG in a single colour by rendering it to an offscreen image, recolouring that and
 * copying it to the item. Changing the source or colour schedules a repaint.
 */
#include "views/order/OrderIcon.h"

#include <QImage>
#include <QPainter>
#include <QSvgRenderer>
#include <QtMath>

OrderIcon::OrderIcon(QQuickItem* parent) : QQuickPaintedItem(parent) {
  setAntialiasing(true);
}

void OrderIcon::setSource(const QString& source) {
  if (source == source_) return;
  source_ = source;
  update();
  emit changed();
}

void OrderIcon::setColor(const QColor& color) {
  if (color == color_) return;
  color_ = color;
  update();
  emit changed();
}

void OrderIcon::paint(QPainter* painter) {
  // Rounding up avoids cutting off a fraction, and the minimum of 1 keeps the image valid for an
  // empty item.
  const QSize size(qMax(1, qCeil(width())), qMax(1, qCeil(height())));
  QSvgRenderer renderer(source_);
  if (!renderer.isValid()) return;
  QImage image(size, QImage::Format_ARGB32_Premultiplied);
  image.fill(Qt::transparent);
  {
    QPainter imagePainter(&image);
    imagePainter.setRenderHint(QPainter::Antialiasing);
    renderer.setAspectRatioMode(Qt::KeepAspectRatio);
    renderer.render(&imagePainter, QRectF(QPointF(0, 0), size));
    // SourceIn keeps the icon's alpha and replaces its colours; the separate image confines this
    // to the icon.
    imagePainter.setCompositionMode(QPainter::CompositionMode_SourceIn);
    imagePainter.fillRect(image.rect(), color_);
  }
  painter->drawImage(QPointF(0, 0), image);
}

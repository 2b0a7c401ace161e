/*
 * Re-encodes when a setter receives a different value and paints the stored symbol in the largest
 * centred square of the item.
 */
#include "views/guest/BarcodeView.h"

#include <QPainter>

BarcodeView::BarcodeView(QQuickItem* parent) : QQuickPaintedItem(parent) {}

void BarcodeView::setCodeData(const QString& data) {
  if (data == data_) return;
  data_ = data;
  regenerate();
}

void BarcodeView::setFormat(const QString& format) {
  if (format == format_) return;
  format_ = format;
  regenerate();
}

// The symbol is replaced before codeChanged, because hasCode reads it.
void BarcodeView::regenerate() {
  symbol_ = BarcodeSymbol::encode(data_, format_);
  emit codeChanged();
  update();
}

void BarcodeView::paint(QPainter* painter) {
  const double side = std::min(width(), height());
  symbol_.paint(*painter, QRectF((width() - side) / 2, (height() - side) / 2, side, side));
}

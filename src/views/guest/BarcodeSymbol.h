#pragma once

#include <QList>
#include <QRectF>
#include <QSizeF>
#include <QString>

class QPainter;

// One code as dark rectangles in module units, with the light margin the readers need
// around it (four modules for QR, the standard quiet zones for the linear codes).
// Built from a format name: "code128", "ean13", "upca", "upce", "ean8", "ean5", "ean2",
// "code39"; any other name draws a QR code. Data the named format cannot carry is drawn
// as a QR code too, after logging "Barcode error".
class BarcodeSymbol {
 public:
  // Encodes the data; an empty symbol (isNull) when even the QR code cannot carry it.
  static BarcodeSymbol encode(const QString& data, const QString& formatName);

  bool isNull() const { return bars_.isEmpty(); }
  // The format actually drawn ("qr" after a fall-back).
  const QString& format() const { return format_; }
  const QList<QRectF>& bars() const { return bars_; }
  QSizeF size() const { return size_; }

  // Draws the code centred in the square: a light square first, then the dark bars
  // scaled to fit inside it with the quiet zone kept.
  void paint(QPainter& painter, const QRectF& square) const;

 private:
  QString format_;
  QList<QRectF> bars_;
  QSizeF size_;
};

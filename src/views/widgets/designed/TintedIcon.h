#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// An SVG asset drawn in one colour (the shape of the drawing, filled with the tint);
// with `circle` only the part inside the circle of the item's box is drawn.
class TintedIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
  Q_PROPERTY(bool circle READ circle WRITE setCircle NOTIFY circleChanged)

 public:
  explicit TintedIcon(QQuickItem* parent = nullptr);

  QString asset() const { return asset_; }
  void setAsset(const QString& asset);
  QColor color() const { return color_; }
  void setColor(const QColor& color);
  bool circle() const { return circle_; }
  void setCircle(bool circle);

  void paint(QPainter* painter) override;

 signals:
  void assetChanged();
  void colorChanged();
  void circleChanged();

 private:
  QString asset_;
  QByteArray svg_;
  QColor color_{Qt::black};
  bool circle_ = false;
};

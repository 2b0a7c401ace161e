#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// An SVG asset drawn in one colour (the shape of the drawing, filled with the tint).
class TintedIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY assetChanged)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)

 public:
  explicit TintedIcon(QQuickItem* parent = nullptr);

  QString asset() const { return asset_; }
  void setAsset(const QString& asset);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

  void paint(QPainter* painter) override;

 signals:
  void assetChanged();
  void colorChanged();

 private:
  QString asset_;
  QByteArray svg_;
  QColor color_{Qt::black};
};

/*
 * Declares a painted Quick item whose asset and colour share one change signal; changing either
 * also schedules a repaint.
 */
#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A bundled vector icon ("assets/icons/promo_done.svg") drawn in one colour, fitted to the item.
class TintedIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString asset READ asset WRITE setAsset NOTIFY changed)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

 public:
  explicit TintedIcon(QQuickItem* parent = nullptr);

  const QString& asset() const { return asset_; }
  void setAsset(const QString& asset);
  const QColor& color() const { return color_; }
  void setColor(const QColor& color);

  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  QString asset_;
  // Black until a colour is set; a translucent colour makes the whole icon translucent.
  QColor color_ = Qt::black;
};

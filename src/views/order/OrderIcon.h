#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// A vector icon of the asset bundle drawn in one colour (the title bar's service icons).
class OrderIcon : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString source READ source WRITE setSource NOTIFY changed)
  Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY changed)

 public:
  explicit OrderIcon(QQuickItem* parent = nullptr);

  QString source() const { return source_; }
  void setSource(const QString& source);
  QColor color() const { return color_; }
  void setColor(const QColor& color);

  void paint(QPainter* painter) override;

 signals:
  void changed();

 private:
  QString source_;
  QColor color_ = Qt::black;
};

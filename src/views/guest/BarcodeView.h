#pragma once

#include "views/guest/BarcodeSymbol.h"

#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

// Draws one code (BarcodeSymbol) filling the item's square; encoded again whenever the
// data or the format changes, so a new code reaches a panel that stays on screen.
class BarcodeView : public QQuickPaintedItem {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(QString codeData READ codeData WRITE setCodeData NOTIFY codeChanged)
  Q_PROPERTY(QString format READ format WRITE setFormat NOTIFY codeChanged)
  Q_PROPERTY(bool hasCode READ hasCode NOTIFY codeChanged)

 public:
  explicit BarcodeView(QQuickItem* parent = nullptr);

  const QString& codeData() const { return data_; }
  void setCodeData(const QString& data);
  const QString& format() const { return format_; }
  void setFormat(const QString& format);
  bool hasCode() const { return !symbol_.isNull(); }

  void paint(QPainter* painter) override;

 signals:
  void codeChanged();

 private:
  void regenerate();

  QString data_;
  QString format_ = QStringLiteral("qr");
  BarcodeSymbol symbol_;
};

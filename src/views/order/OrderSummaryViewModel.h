#pragma once

#include "app/models/context/AppContext.h"
#include "views/looks/OrderLook.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The totals block under the order: the order sum, the discount, the points spent and the
// rounded total, with their labels and the colours that follow the figures; the rest of the
// block's colours and fonts the view reads from the order look.
class OrderSummaryViewModel : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through OrderViewModel.summary")
  Q_PROPERTY(QString sumLabel MEMBER sumLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString discountLabel MEMBER discountLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString pointsLabel MEMBER pointsLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString totalLabel MEMBER totalLabel NOTIFY changed FINAL)
  Q_PROPERTY(QString currency MEMBER currency NOTIFY changed FINAL)
  Q_PROPERTY(QString separator MEMBER separator NOTIFY changed FINAL)
  Q_PROPERTY(QString sumText MEMBER sumText NOTIFY changed FINAL)
  Q_PROPERTY(double discountValue MEMBER discountValue NOTIFY changed FINAL)
  Q_PROPERTY(QString discountText MEMBER discountText NOTIFY changed FINAL)
  Q_PROPERTY(QString discountPrefix MEMBER discountPrefix NOTIFY changed FINAL)
  Q_PROPERTY(int discountDecimals MEMBER discountDecimals NOTIFY changed FINAL)
  Q_PROPERTY(QString pointsText MEMBER pointsText NOTIFY changed FINAL)
  Q_PROPERTY(double totalValue MEMBER totalValue NOTIFY changed FINAL)
  Q_PROPERTY(QString totalText MEMBER totalText NOTIFY changed FINAL)
  Q_PROPERTY(int totalDecimals MEMBER totalDecimals NOTIFY changed FINAL)
  Q_PROPERTY(QColor discountColor MEMBER discountColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor discountCurrencyColor MEMBER discountCurrencyColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor pointsColor MEMBER pointsColor NOTIFY changed FINAL)

 public:
  using QObject::QObject;

  // The figures of the order, or zeros without one.
  void update(const Order& order, RoundingRule rule, const OrderLook& look);

  QString sumLabel, discountLabel, pointsLabel, totalLabel;
  QString currency;
  QString separator;
  QString sumText;
  double discountValue = 0;
  QString discountText;
  QString discountPrefix;
  int discountDecimals = 0;
  QString pointsText;
  double totalValue = 0;
  QString totalText;
  int totalDecimals = 0;
  QColor discountColor, discountCurrencyColor, pointsColor;

 signals:
  void changed();
};

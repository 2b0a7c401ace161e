#pragma once

#include "app/models/context/AppContext.h"
#include "views/order/OrderLook.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// The totals block under the order: the order sum, the discount, the points spent and the
// rounded total, with their labels and colours.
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
  Q_PROPERTY(QColor summaryColor MEMBER summaryColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor sumColor MEMBER sumColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor discountColor MEMBER discountColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor discountCurrencyColor MEMBER discountCurrencyColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor pointsColor MEMBER pointsColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor totalColor MEMBER totalColor NOTIFY changed FINAL)
  Q_PROPERTY(QColor dividerColor MEMBER dividerColor NOTIFY changed FINAL)
  Q_PROPERTY(QFont summaryStyle MEMBER summaryStyle NOTIFY changed FINAL)
  Q_PROPERTY(QFont totalLabelStyle MEMBER totalLabelStyle NOTIFY changed FINAL)
  Q_PROPERTY(QFont totalValueStyle MEMBER totalValueStyle NOTIFY changed FINAL)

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
  QColor summaryColor, sumColor, discountColor, discountCurrencyColor, pointsColor, totalColor, dividerColor;
  QFont summaryStyle, totalLabelStyle, totalValueStyle;

 signals:
  void changed();
};

#pragma once

#include "branding/design/Design.h"

#include <QColor>
#include <QFont>
#include <QObject>
#include <QtQml/qqmlregistration.h>

// The payment notice.
// Read in QML as Looks.payment; every value follows the design's changes.
class PaymentLook : public QObject {
  Q_OBJECT
  QML_ELEMENT
  QML_UNCREATABLE("Read through Looks.payment")
  Q_PROPERTY(QColor scrim READ scrim NOTIFY changed)
  Q_PROPERTY(QColor card READ card NOTIFY changed)
  Q_PROPERTY(QColor text READ text NOTIFY changed)
  Q_PROPERTY(QColor accent READ accent NOTIFY changed)
  Q_PROPERTY(QColor doneIcon READ doneIcon NOTIFY changed)
  Q_PROPERTY(QFont titleStyle READ titleStyle NOTIFY changed)
  Q_PROPERTY(QFont messageStyle READ messageStyle NOTIFY changed)
  Q_PROPERTY(QFont amountStyle READ amountStyle NOTIFY changed)

 public:
  explicit PaymentLook(const Design& design, QObject* parent = nullptr);

  // The veil over both columns behind the card: it dims in every theme, never lightens.
  QColor scrim() const;
  QColor card() const;
  QColor text() const;
  // The points earned.
  QColor accent() const;
  // The tick once paid.
  QColor doneIcon() const;
  QFont titleStyle() const;
  // The message, the points, the change and the payment QR's title.
  QFont messageStyle() const;
  // The amount due: the figure style of the order's total, the largest text of the card.
  QFont amountStyle() const;

 signals:
  void changed();

 private:
  const Design& d_;
};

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

 public:
  explicit PaymentLook(const Design& design, QObject* parent = nullptr);

 signals:
  void changed();

 private:
  const Design& d_;
};

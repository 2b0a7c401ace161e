#pragma once

#include "views/guest/GuestPanelModel.h"

#include <QtQml/qqmlregistration.h>

// The payment notice: "pay, please" while the order is open, thanks once it is paid, and
// for a known guest the points the order earned.
class PaymentViewModel : public GuestPanelModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool paid READ paid NOTIFY rebuilt)
  Q_PROPERTY(bool rewarded READ rewarded NOTIFY rebuilt)
  Q_PROPERTY(QString title READ title NOTIFY rebuilt)
  Q_PROPERTY(QString message READ message NOTIFY rebuilt)
  Q_PROPERTY(QString pointsNumber READ pointsNumber NOTIFY rebuilt)
  Q_PROPERTY(QString pointsWord READ pointsWord NOTIFY rebuilt)

 public:
  explicit PaymentViewModel(QObject* parent = nullptr);

  bool paid() const { return paid_; }
  bool rewarded() const { return rewarded_; }
  const QString& title() const { return title_; }
  const QString& message() const { return message_; }
  // "+25" and the word for 25 points, when rewarded.
  const QString& pointsNumber() const { return pointsNumber_; }
  const QString& pointsWord() const { return pointsWord_; }

 protected:
  void read() override;

 private:
  bool paid_ = false;
  bool rewarded_ = false;
  QString title_;
  QString message_;
  QString pointsNumber_;
  QString pointsWord_;
};

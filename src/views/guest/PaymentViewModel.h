#pragma once

#include "views/guest/GuestPanelViewModel.h"

#include <QtQml/qqmlregistration.h>

// The payment notice: "pay, please" while the order is open (with the terminal's payment QR
// when it sends one), thanks once it is paid, the change due, and for a known guest the
// points the order earned.
class PaymentViewModel : public GuestPanelViewModel {
  Q_OBJECT
  QML_ELEMENT
  Q_PROPERTY(bool paid READ paid NOTIFY rebuilt)
  Q_PROPERTY(bool rewarded READ rewarded NOTIFY rebuilt)
  Q_PROPERTY(QString title READ title NOTIFY rebuilt)
  Q_PROPERTY(QString message READ message NOTIFY rebuilt)
  Q_PROPERTY(QString pointsNumber READ pointsNumber NOTIFY rebuilt)
  Q_PROPERTY(QString pointsWord READ pointsWord NOTIFY rebuilt)
  Q_PROPERTY(QString qrData READ qrData NOTIFY rebuilt)
  Q_PROPERTY(QString qrTitle READ qrTitle NOTIFY rebuilt)
  Q_PROPERTY(QString amountDueLabel READ amountDueLabel NOTIFY rebuilt)
  Q_PROPERTY(QString amountDueText READ amountDueText NOTIFY rebuilt)
  Q_PROPERTY(QString changeLabel READ changeLabel NOTIFY rebuilt)
  Q_PROPERTY(QString changeText READ changeText NOTIFY rebuilt)

 public:
  explicit PaymentViewModel(QObject* parent = nullptr);

  bool paid() const { return paid_; }
  bool rewarded() const { return rewarded_; }
  const QString& title() const { return title_; }
  const QString& message() const { return message_; }
  // "+25" and the word for 25 points, when rewarded.
  const QString& pointsNumber() const { return pointsNumber_; }
  const QString& pointsWord() const { return pointsWord_; }
  // While paying: the payment QR's data when the terminal sent one that encodes, else empty
  // (the notice keeps its progress indicator).
  const QString& qrData() const { return qrData_; }
  const QString& qrTitle() const { return qrTitle_; }
  // While paying an order with something to pay: "К оплате" and the order's total, rounded
  // and written as the order panel writes it (no-break spaces, so it never wraps).
  const QString& amountDueLabel() const { return amountDueLabel_; }
  const QString& amountDueText() const { return amountDueText_; }
  // Once paid with a positive change: "Сдача" and the amount as the order panel writes it.
  const QString& changeLabel() const { return changeLabel_; }
  const QString& changeText() const { return changeText_; }

 protected:
  void read() override;

 private:
  void readPaymentQr(const Order* order);
  void readAmountDue(const Order* order);
  void readChange(const Order* order);

 private:
  bool paid_ = false;
  bool rewarded_ = false;
  QString title_;
  QString message_;
  QString pointsNumber_;
  QString pointsWord_;
  QString qrData_;
  QString qrTitle_;
  QString amountDueLabel_;
  QString amountDueText_;
  QString changeLabel_;
  QString changeText_;
};

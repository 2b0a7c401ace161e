#include "views/guest/ClientViewModel.h"

#include "app/models/context/Order.h"
#include "branding/translate/AppTranslates.h"

ClientViewModel::ClientViewModel(QObject* parent) : GuestPanelModel(parent) {
  refresh();
}

void ClientViewModel::read() {
  const Order* order = currentOrder();
  shown_ = order && order->client;
  const Loyalty& loyalty = currentLoyalty();
  greeting_ = Translates::toString(AppTranslates::profileGreeting);
  name_ = shown_ ? upperIfDesign(QString::fromStdString(order->client->name)) : QString();
  showPoints_ = loyalty.bonusEarnEnabled;
  pointsTitle_ = Translates::toString(AppTranslates::pluralBonusZero);
  pointsText_ = formatPoints(loyalty.clientPointsTotal);
  const bool recommendationsTitle = !loyalty.recommendations.empty() && loyalty.promotions.empty();
  const QString greetingMessage = QString::fromStdString(loyalty.clientGreetingMessage);
  bottomText_ = upperIfDesign(recommendationsTitle ? Translates::toString(AppTranslates::recommendationsTitle)
                                                   : greetingMessage);
  tall_ = !greetingMessage.isEmpty() || recommendationsTitle;
}

// Kept local until the shared amount formatting of the order panel is in; the same grouping.
QString ClientViewModel::formatPoints(int64_t points) {
  const bool negative = points < 0;
  QString digits = QString::number(points).remove(u'-');
  for (qsizetype at = digits.size() - 3; at > 0; at -= 3) digits.insert(at, QChar(0x00A0));
  return negative ? u'-' + digits : digits;
}

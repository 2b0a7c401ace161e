/*
 * Builds the order contexts from fixed data: a menu of six lines, one loyalty guest and fixed
 * promotions. orderStep derives the whole order from the step number alone and keeps nothing
 * between calls, so a caller must pass the same number and id through all steps of one order. It
 * sums the lines, adds the loyalty block and wraps the result in context(), which idle() uses too,
 * without an order. Sums stay in integer kopecks until money() turns them into JSON.
 */
#include "tools/pos-sim/SimOrderContexts.h"

#include <QList>

namespace {

// Amounts are exact: whole roubles go out as JSON integers, amounts with kopecks as
// decimal strings, the two forms a terminal uses.
Json money(qint64 kopecks) {
  // 42000 gives the integer 420 and 34550 gives "345.50"; the remainder is padded to two digits,
  // so 34505 gives "345.05" and not "345.5".
  if (kopecks % 100 == 0) return kopecks / 100;
  return QStringLiteral("%1.%2").arg(kopecks / 100).arg(kopecks % 100, 2, 10, QLatin1Char('0')).toStdString();
}

// The price is for one piece and the cost for the quantity: 2 pieces at 4500 kopecks cost 90
// roubles.
Json modifier(const char* name, int quantity, qint64 priceKopecks) {
  return Json{{"name", name}, {"quantity", quantity}, {"price", money(priceKopecks)}, {"cost", money(priceKopecks * quantity)}};
}

// The cost leaves the modifiers out: the first line's product costs 420 roubles, although the line
// comes to 510 with its modifiers.
Json product(const char* name, int quantity, qint64 priceKopecks, Json modifiers = Json::array()) {
  return Json{{"name", name},
              {"quantity", quantity},
              {"price", money(priceKopecks)},
              {"cost", money(priceKopecks * quantity)},
              {"modifiers", std::move(modifiers)}};
}

struct Line {
  Json item;
  // Kept beside the JSON because money() may have written a string there, which cannot be summed.
  qint64 totalKopecks;  // the line's cost with every modifier
};

// The totals are written out by hand and must be changed together with the prices and quantities
// in the items. The six come to 302550 kopecks. Item type 1 has two halves and carries its
// modifier on the item, not on a half: 34550 + 38950 + 12000 = 85500.
QList<Line> lines() {
  return {
      {Json{{"itemType", 0},
            {"primary", product("Борщ с говядиной", 1, 42000,
                                Json::array({modifier("Сметана", 1, 0), modifier("Пампушки с чесноком", 2, 4500)}))},
            {"modifiers", Json::array()}},
       42000 + 9000},
      {Json{{"itemType", 0},
            {"primary", product("Пельмени сибирские", 1, 56000, Json::array({modifier("Сметана 20%", 1, 6000)}))},
            {"modifiers", Json::array()}},
       56000 + 6000},
      {Json{{"itemType", 1},
            {"primary", product("Пицца «Маргарита», ½", 1, 34550)},
            {"secondary", product("Пицца «Деревенская», ½", 1, 38950)},
            {"modifiers", Json::array({modifier("Сырный борт", 1, 12000)})}},
       34550 + 38950 + 12000},
      {Json{{"itemType", 0}, {"primary", product("Морс клюквенный, 0,5 л", 2, 18000)}, {"modifiers", Json::array()}},
       36000},
      {Json{{"itemType", 0},
            {"primary", product("Сырники со сметаной", 1, 39050, Json::array({modifier("Варенье из лесных ягод", 1, 0)}))},
            {"modifiers", Json::array()}},
       39050},
      {Json{{"itemType", 0}, {"primary", product("Чай чёрный с чабрецом, чайник", 1, 29000)}, {"modifiers", Json::array()}},
       29000},
  };
}

constexpr int kGuestStep = 1;  // steps after the last line
// In points, not kopecks; a point pays for one rouble, so sums in kopecks use it times 100.
constexpr qint64 kPointsSpent = 300;

}  // namespace

SimOrderContexts::SimOrderContexts(QString pluginTerminalId, QString imageBaseUrl)
    : pluginTerminalId_(std::move(pluginTerminalId)), imageBaseUrl_(std::move(imageBaseUrl)) {}

QString SimOrderContexts::image(const char* name) const {
  return imageBaseUrl_ + QLatin1String(name);
}

// A null order leaves out the "order" key and sets "orderOpened" to false, so the two cannot
// disagree.
Json SimOrderContexts::context(const Json& order, const char* screen) const {
  Json root{{"terminalId", SimJson::str(pluginTerminalId_)},
            {"greetingText", "Добро пожаловать в «Пельменную на Покровке»!"},
            {"greetingLogoImage", SimJson::str(image("logo.png"))},
            {"roundingRule", "Down"},
            {"greetingPromoImages", Json::array({SimJson::str(image("greeting-1.png")), SimJson::str(image("greeting-2.png")),
                                                 SimJson::str(image("greeting-3.png"))})},
            {"currentIikoScreen", screen},
            {"orderOpened", !order.is_null()}};
  if (!order.is_null()) root["order"] = order;
  return root;
}

Json SimOrderContexts::idle() const {
  return context(nullptr, "MainScreen");
}

// With six lines this gives 12 steps, 0 to 11. A step added to orderStep must be added here too,
// or callers that go by this count stop before the order is closed.
int SimOrderContexts::orderStepCount() const {
  // open, each line, guest, discount, points, payment screen, closed
  return 1 + static_cast<int>(lines().size()) + 5;
}

Json SimOrderContexts::loyalty(bool guestKnown, bool discountApplied, bool pointsApplied, qint64 sumKopecks) const {
  const qint64 discount = discountApplied ? sumKopecks / 10 : 0;
  const qint64 spent = pointsApplied ? kPointsSpent : 0;
  // Points are earned on what is left to pay. For the full order with discount and points that is
  // 302550 - 30255 - 30000 = 242295 kopecks; ten per cent of it, in whole roubles, gives 242
  // points.
  const qint64 earnedBase = sumKopecks - discount - spent * 100;
  return Json{
      {"recommendations",
       Json::array({Json{{"name", "Блины с творогом"},
                         {"tags", Json::array({"хит"})},
                         {"imageUrl", SimJson::str(image("dish-blini.png"))},
                         {"price", money(32000)},
                         {"weight", 250},
                         {"weightType", "г"}},
                    Json{{"name", "Морс брусничный"},
                         {"tags", Json::array({"новинка"})},
                         {"imageUrl", SimJson::str(image("dish-mors.png"))},
                         {"price", money(18000)},
                         {"weight", "0.5"},
                         {"weightType", "л"}}})},
      {"promotions",
       Json::array({Json{{"name", "Двойные баллы за заказ от @GENERAL@1 500 ₽@GENERAL@"},
                         {"tags", Json::array({"баллы"})},
                         {"imageUrl", SimJson::str(image("promo-double-points.png"))}},
                    Json{{"name", "!code!ТОРТ!code! Десерт в подарок ко дню рождения!hide! (персоналу: по документу)!hide!"},
                         {"tags", Json::array({"подарок"})},
                         {"imageUrl", SimJson::str(image("promo-dessert.png"))}}})},
      {"anonymousGreetingText", "Здравствуйте!"},
      {"anonymousLoyaltyText", "Отсканируйте QR-код, копите баллы и оплачивайте ими до 30% заказа"},
      {"anonymousQrData", "https://loyalty.pelmennaya.example/join?r=pokrovka"},
      {"clientGreetingMessage", guestKnown ? "Анна, рады видеть вас снова!" : ""},
      {"clientPointsTotal", guestKnown ? 1250 : 0},
      {"clientPointsAvailable", guestKnown ? 1250 - spent : 0},
      {"orderPointsSpent", static_cast<double>(spent)},
      {"orderPointsEarned", guestKnown ? earnedBase * 10 / 100 / 100 : 0},  // double points: 10 %
      {"promotionsApplied", discountApplied ? 1 : 0},
      {"bonusEarnEnabled", true},
      {"loyaltyEnabled", true}};
}

Json SimOrderContexts::orderStep(int step, int orderNumber, const QString& orderId) const {
  const QList<Line> all = lines();
  // Step 0 has no lines and step 6 has all six; the cap keeps them there during the later steps.
  const int lineCount = std::min<int>(step, static_cast<int>(all.size()));
  const int afterLines = step - static_cast<int>(all.size());
  // The flags build on each other, so a later step keeps what earlier ones added. With six lines
  // the guest appears at step 7, the discount at 8, the points at 9, payment at 10 and closing at
  // 11.
  const bool guestKnown = afterLines >= kGuestStep;
  const bool discountApplied = afterLines >= kGuestStep + 1;
  const bool pointsApplied = afterLines >= kGuestStep + 2;
  const bool paying = afterLines >= kGuestStep + 3;
  const bool closed = afterLines >= kGuestStep + 4;

  Json items = Json::array();
  qint64 sum = 0;
  for (int i = 0; i < lineCount; ++i) {
    items.push_back(all.at(i).item);
    sum += all.at(i).totalKopecks;
  }
  Json order{{"orderItems", items},
             {"id", SimJson::str(orderId)},
             {"number", std::to_string(orderNumber)},
             {"loyalty", loyalty(guestKnown, discountApplied, pointsApplied, sum)}};
  if (guestKnown)
    order["client"] = Json{{"name", "Анна"},
                           {"surname", "Смирнова"},
                           {"phoneNumber", "+79161234542"},
                           {"cardNumber", "2200 7788 1234"},
                           {"imageUrl", SimJson::str(image("avatar-anna.png"))}};
  order["discountAmount"] = money(discountApplied ? sum / 10 : 0);
  order["status"] = closed ? "Closed" : (paying ? "Bill" : "New");
  // Every other order is paid by QR on the guest's screen, the others in cash with change.
  const bool paidByQr = orderNumber % 2 == 0;
  // The guest pays what the screen shows: the total rounded down to whole roubles, as the
  // context's rounding rule says.
  const qint64 unrounded = sum - (discountApplied ? sum / 10 : 0) - (pointsApplied ? kPointsSpent * 100 : 0);
  // Integer division drops the kopecks: 242295 becomes 242200, that is 2422 roubles.
  const qint64 dueKopecks = unrounded / 100 * 100;
  // The QR data is present at the payment step alone and is gone again once the order is closed.
  if (paying && !closed && paidByQr)
    order["paymentQrData"] = "https://qr.pay.test/" + orderId.toStdString() + "?sum=" + std::to_string(dueKopecks) + "&cur=RUB";
  // For 242200 the guest gives 250000 and gets 78 roubles back. A sum that is already a multiple
  // of 500 roubles still goes up by a full 500, so the change is never zero.
  const qint64 cashGiven = (dueKopecks / 50000 + 1) * 50000;  // the next 500 rubles up
  if (closed && !paidByQr) order["changeAmount"] = money(cashGiven - dueKopecks);
  const char* screen = closed ? "ClosedOrderScreen" : (paying ? "OrderPayScreen" : "OrderEditScreen");
  return context(order, screen);
}

/*
 * Prepares the sample data for the states a brand is drawn in and returns the render arguments for
 * each. The JSON is put together from text fragments: order() wraps the fixed items and one
 * state's fields into a whole object, and write() stores it under the state's name. Pictures are
 * written before the JSON that refers to them, because their URLs are part of its text. Dialog
 * states are chosen by an argument instead of a context.
 */
#include "tools/brandlint/BrandStates.h"

#include "branding/AppAssets.h"

#include <QDir>
#include <QFile>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QUrl>

namespace {

// Names as a menu writes them: long, with sizes, brackets and quotes.
const char* kItems = R"("orderItems": [
  {"primary": {"name": "Том ям с тигровыми креветками и кокосовым молоком", "quantity": 1, "price": 590, "cost": 590, "modifiers": [
    {"name": "Упаковка с собой", "quantity": 1, "price": 20, "cost": 20},
    {"name": "Без кинзы", "quantity": 1, "price": 0, "cost": 0}]}},
  {"primary": {"name": "Пицца [30 см] «Маргарита» на тонком тесте", "quantity": 1, "price": 650, "cost": 650, "modifiers": [
    {"name": "Двойной сыр моцарелла", "quantity": 2, "price": 50, "cost": 100}]},
   "secondary": {"name": "Пепперони с острым перцем халапеньо", "quantity": 1, "price": 720.5, "cost": 720.5, "modifiers": []}},
  {"primary": {"name": "Лимонад домашний облепиха-маракуйя", "quantity": 3, "price": 180, "cost": 540, "modifiers": []}}])";

// Both arguments are pasted in unescaped. The fields come last inside the order object, after a
// comma, so they must be complete members with no comma at the end: "status": "New", "loyalty":
// {...} fits, while an empty value would leave a comma before the closing brace.
QByteArray order(const QByteArray& screen, const QByteArray& fields) {
  return R"({"orderOpened": true, "roundingRule": "Down", "currentIikoScreen": ")" + screen +
         R"(", "order": {"id": "48", "number": "48", "discountAmount": 120, )" + QByteArray(kItems) + ", " + fields + "}}";
}

// Has no outer braces and no comma at the end, so it can close the fields given to order().
const QByteArray kLoyalty = R"("loyalty": {"loyaltyEnabled": true, "bonusEarnEnabled": true, "promotionsApplied": 1,
  "orderPointsEarned": 126, "orderPointsSpent": 50})";

// A picture with light and dark parts, as a photo has, so that what is drawn over it is
// measured on both.
QImage photo(QSize size, QColor from, QColor to) {
  QImage image(size, QImage::Format_RGB32);
  QPainter painter(&image);
  QLinearGradient gradient(0, 0, size.width(), size.height());
  gradient.setColorAt(0, from);
  gradient.setColorAt(1, to);
  painter.fillRect(image.rect(), gradient);
  painter.setBrush(QColor(0xF4, 0xE9, 0xD8));
  painter.setPen(Qt::NoPen);
  // The radii are a third of the width and height: at 1280x720 the ellipse is centred on 640, 360
  // and reaches 426 px sideways and 240 px up and down, leaving the gradient visible around it.
  painter.drawEllipse(QPoint(size.width() / 2, size.height() / 2), size.width() / 3, size.height() / 3);
  return image;
}

// Replaces an existing file, so a folder can be used again. The path is returned even when the
// file could not be opened. The file is closed on return, so its bytes are flushed before the
// caller passes the path on.
QString writeFile(const QString& folder, const QString& name, const QByteArray& bytes) {
  const QString path = QDir(folder).filePath(name);
  QFile file(path);
  if (file.open(QIODevice::WriteOnly | QIODevice::Truncate)) file.write(bytes);
  return path;
}

// Returns a URL, not a path as writeFile() does, because pictures are named inside the JSON.
QString writePicture(const QString& folder, const QString& name, const QImage& image) {
  const QString path = QDir(folder).filePath(name);
  image.save(path, "PNG");
  return QUrl::fromLocalFile(path).toString();
}

// The preset's own promotion picture when the bundle has it; a drawn one otherwise.
QString slidePicture(const QString& folder) {
  // The bundled bytes are stored as they are, without decoding. Both branches use the same file
  // name, so the folder holds one slide either way.
  if (const auto bytes = AppAssets::read(QStringLiteral("assets/basic/image_promo.png")))
    return QUrl::fromLocalFile(writeFile(folder, QStringLiteral("slide-1.png"), *bytes)).toString();
  return writePicture(folder, QStringLiteral("slide-1.png"), photo({1280, 720}, QColor(0x30, 0x20, 0x18), QColor(0xC0, 0x60, 0x30)));
}

// A whole object, unlike the fragments above, so it is written out unchanged.
const char* kPayload =
    R"({"seconds_left": 3600, "payload": {"connection": {"terminal_id": "plugin-1", "component_name": "iiko-plugin"},
        "terminal_info": {"terminal": {"id": "T-7", "name": "Касса 1"}, "terminal_group": {"id": "g1", "name": "Зал"},
        "restaurant": {"name": "Демо", "company_name": "ООО Демо", "address": "Москва, ул. Примерная, 1"}}}})";

}  // namespace

// Kept in step with write() by hand: the same names in the same order. A state added to one list
// has to be added to the other.
QStringList BrandStates::names() {
  return {"order", "anonymous", "identified", "promotions", "paying", "paid", "idle", "connect", "pin", "status", "error"};
}

std::vector<BrandStates::State> BrandStates::write(const QString& folder) {
  // The state's name is also the file name, so two states with the same name would overwrite each
  // other's context.
  auto context = [&](const QString& name, const QByteArray& json) {
    return QStringList{"--context", writeFile(folder, name + QStringLiteral(".json"), json)};
  };
  const QString avatar = writePicture(folder, QStringLiteral("avatar.png"), photo({256, 256}, QColor(0x2A, 0x4B, 0x7C), QColor(0xE8, 0xB8, 0x90)));
  const QByteArray anonymous = R"("loyalty": {"anonymousGreetingText": "Добро пожаловать!",
    "anonymousLoyaltyText": "Отсканируйте QR-код, вступите в клуб и получите 500 приветственных баллов на первый заказ",
    "anonymousQrData": "https://club.example/join?c=42"})";
  const QByteArray client = R"("client": {"name": "Александра Константинопольская", "imageUrl": ")" + avatar.toUtf8() +
                            R"("}, "loyalty": {"loyaltyEnabled": true, "clientGreetingMessage": "Рады видеть вас снова! Сегодня двойные баллы на десерты",
    "bonusEarnEnabled": true, "clientPointsTotal": 128450, "orderPointsEarned": 126})";
  // Promotions as a terminal sends them: a price in a colour run, a promo code, tags.
  const QByteArray promotions = R"("client": {"name": "Анна"}, "loyalty": {"loyaltyEnabled": true, "bonusEarnEnabled": true,
    "clientPointsTotal": 1500, "promotions": [
      {"name": "Комбо-обед за @GENERAL@1 500 ₽@GENERAL@ до 16:00", "tags": ["БАЛЛЫ", "Новинка"]},
      {"name": "!code!LETO24!code! Скидка @SECONDARY@20%@SECONDARY@ на все десерты", "tags": ["Промокод"]}]})";
  const QString payload = writeFile(folder, QStringLiteral("pairing.json"), kPayload);
  // The idle context is an object of its own and does not go through order(); its slide is written
  // while the JSON text is being built, before context() stores it. The pairing file serves the
  // status dialog alone.
  return {
      {"order", context("order", order("OrderScreen", R"("status": "New", )" + kLoyalty))},
      {"anonymous", context("anonymous", order("OrderScreen", R"("status": "New", )" + anonymous))},
      {"identified", context("identified", order("OrderScreen", R"("status": "New", )" + client))},
      {"promotions", context("promotions", order("OrderScreen", R"("status": "New", )" + promotions))},
      {"paying", context("paying", order("OrderPayScreen", R"("status": "Bill", "paymentQrData": "https://qr.pay.example/48?sum=192050&cur=RUB", )" + kLoyalty))},
      {"paid", context("paid", order("ClosedOrderScreen", R"("status": "Closed", "changeAmount": "416", )" + kLoyalty))},
      {"idle", context("idle", R"({"greetingText": "Добро пожаловать", "greetingPromoImages": [")" + slidePicture(folder).toUtf8() + "\"]}")},
      {"connect", {"--dialog", "connect"}},
      {"pin", {"--dialog", "settings_pin"}},
      {"status", {"--payload", payload, "--dialog", "status"}},
      {"error", {"--dialog", "error"}},
  };
}

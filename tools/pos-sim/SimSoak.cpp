#include "tools/pos-sim/SimSoak.h"

#include <QDateTime>

namespace {

const char* kGuestNames[] = {"Анна", "Борис", "Вера", "Глеб", "Дарья", "Егор", "Жанна", "Зоя"};
const char* kPromotionPictures[] = {"promo-double-points.png", "promo-dessert.png", "dish-blini.png", "dish-mors.png",
                                    "dish-pelmeni.png", "dish-syrniki.png"};
constexpr int kSlides = 7;
constexpr int kOrdersPerIdle = 40;  // contexts of orders between two idle screens
constexpr int kFreshPictureEvery = 10;  // one new picture address every that many contexts

int pick(std::mt19937& random, int from, int to) {
  return std::uniform_int_distribution<int>(from, to)(random);
}

}  // namespace

SimSoak::SimSoak(SimOrderContexts contexts, QString imageBaseUrl, Publish publish, QObject* parent)
    : QObject(parent), contexts_(std::move(contexts)), imageBaseUrl_(std::move(imageBaseUrl)), publish_(std::move(publish)) {
  connect(&timer_, &QTimer::timeout, this, &SimSoak::next);
  timer_.setTimerType(Qt::PreciseTimer);
}

void SimSoak::start(qint64 count, double perSecond, quint32 seed) {
  count_ = count;
  sent_ = 0;
  perSecond_ = perSecond;
  random_.seed(seed);
  startedAtMs_ = QDateTime::currentMSecsSinceEpoch();
  timer_.start(std::max(1, static_cast<int>(1000.0 / perSecond)));
}

void SimSoak::stop() {
  timer_.stop();
}

Json SimSoak::toJson() const {
  return Json{{"running", isRunning()},
              {"sent", sent_},
              {"count", count_},
              {"per_second", perSecond_},
              {"elapsed_ms", startedAtMs_ ? QDateTime::currentMSecsSinceEpoch() - startedAtMs_ : 0}};
}

void SimSoak::next() {
  // Above 1,000 a second a tick publishes every context that is due by then.
  const qint64 elapsedMs = QDateTime::currentMSecsSinceEpoch() - startedAtMs_;
  const qint64 due = std::min(count_, std::max<qint64>(sent_ + 1, qint64(double(elapsedMs) * perSecond_ / 1000.0)));
  while (sent_ < due) {
    publish_(contextAt(sent_, random_));
    ++sent_;
  }
  if (sent_ >= count_) stop();
}

Json SimSoak::contextAt(qint64 index, std::mt19937& random) const {
  Json context = index % kOrdersPerIdle == 0 ? idle(random) : order(index, random);
  if (index % kFreshPictureEvery != 0) return context;
  // A picture the display shows, under an address it has not seen: a new file for its
  // picture cache (the guest's avatar, or the first greeting slide).
  const QString fresh = QStringLiteral("?v=%1").arg(index);
  if (context.contains("order") && context["order"].contains("client")) {
    context["order"]["client"]["imageUrl"] = SimJson::str(imageBaseUrl_ + QStringLiteral("avatar-anna.png") + fresh);
  } else if (!context.contains("order") && !context["greetingPromoImages"].empty()) {
    Json& first = context["greetingPromoImages"][0];
    first = first.get<std::string>() + fresh.toStdString();
  }
  return context;
}

Json SimSoak::idle(std::mt19937& random) const {
  Json context = contexts_.idle();
  Json slides = Json::array();
  const int first = pick(random, 1, kSlides);
  const int shown = pick(random, 3, kSlides);
  for (int i = 0; i < shown; ++i)
    slides.push_back(SimJson::str(imageBaseUrl_ + QStringLiteral("slide-%1.png").arg((first + i - 1) % kSlides + 1)));
  context["greetingPromoImages"] = slides;
  return context;
}

Json SimSoak::order(qint64 index, std::mt19937& random) const {
  const qint64 orderContexts = index - index / kOrdersPerIdle - 1;  // order contexts before this one
  const int step = static_cast<int>(orderContexts % contexts_.orderStepCount());
  const int orderNumber = static_cast<int>(100 + orderContexts / contexts_.orderStepCount());
  Json context = contexts_.orderStep(step, orderNumber, QStringLiteral("soak-order-%1").arg(orderNumber));
  if (!context.contains("order")) return context;
  Json& order = context["order"];
  // Longer orders now and then: the lines again with other quantities.
  Json& items = order["orderItems"];
  const int extra = pick(random, 0, 3) == 0 ? pick(random, 1, 30) : 0;
  const size_t base = items.size();
  for (int i = 0; i < extra && base > 0; ++i) {
    Json line = items[size_t(i) % base];
    line["primary"]["quantity"] = pick(random, 1, 5);
    items.push_back(line);
  }
  if (order.contains("client")) {
    order["client"]["name"] = kGuestNames[pick(random, 0, int(std::size(kGuestNames)) - 1)];
    order["client"]["cardNumber"] = std::to_string(pick(random, 1000, 9999));
  }
  for (Json& promotion : order["loyalty"]["promotions"])
    promotion["imageUrl"] =
        SimJson::str(imageBaseUrl_ + QLatin1String(kPromotionPictures[pick(random, 0, int(std::size(kPromotionPictures)) - 1)]));
  return context;
}

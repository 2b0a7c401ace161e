/*
 * Builds the synthetic order the benchmarks send and condenses their timings. realisticContext
 * assembles a context from its arguments alone, so equal arguments give equal JSON;
 * createTaskMessage puts such a context into a create_task envelope and serialises it; percentiles
 * reduces the measured times to three figures. They share no state and can be called in any order.
 */
#include "bench/common/BenchContext.h"

#include <algorithm>
#include <cmath>

namespace {

Json modifier(int i) {
  return Json{{"name", "Добавка " + std::to_string(i)}, {"quantity", 1}, {"price", "35.50"}, {"cost", 35.5}};
}

Json product(int line) {
  Json modifiers = Json::array();
  for (int m = 0; m < line % 3; ++m) modifiers.push_back(modifier(m));
  return Json{{"name", "Блюдо № " + std::to_string(line) + " [кухня]"},
              {"price", std::to_string(100 + line) + ".90"},
              {"quantity", line % 4 == 0 ? Json(1.5) : Json(1 + line % 3)},
              {"cost", 250.8 + line},
              {"modifiers", modifiers}};
}

}  // namespace

Json realisticContext(int lineCount, const std::string& pictureBase) {
  const std::string pictures = pictureBase.empty() ? std::string("https://cdn.example/") : pictureBase;
  Json lines = Json::array();
  for (int line = 0; line < lineCount; ++line) {
    Json item{{"itemType", line % 5 == 0 ? 1 : 0}, {"primary", product(line)}};
    if (line % 5 == 0) item["secondary"] = product(line + 100);
    // These modifiers belong to the whole line, apart from those inside each product. The key is
    // present even when the list is empty.
    item["modifiers"] = line % 7 == 0 ? Json::array({modifier(9)}) : Json::array();
    lines.push_back(item);
  }
  Json promotions = Json::array();
  for (int i = 0; i < 10; ++i)
    promotions.push_back({{"name", "@GENERAL@Акция " + std::to_string(i) + "@GENERAL@ вторая пицца в подарок"},
                          {"tags", {"new", "hit"}},
                          {"imageUrl", pictures + "promo-" + std::to_string(i) + ".png"}});
  Json recommendations = Json::array();
  for (int i = 0; i < 4; ++i)
    recommendations.push_back({{"name", "Салат " + std::to_string(i)}, {"tags", {"veg"}},
                               {"imageUrl", pictures + "dish-" + std::to_string(i) + ".png"},
                               {"price", 390 + i}, {"weight", "250"}, {"weightType", "г"}});
  Json loyalty{{"recommendations", recommendations}, {"promotions", promotions},
               {"anonymousGreetingText", "Здравствуйте"}, {"anonymousLoyaltyText", "Вступайте в программу"},
               {"anonymousQrData", "https://join.example/q/123"}, {"clientGreetingMessage", "Рады видеть вас снова"},
               {"clientPointsTotal", 1250}, {"clientPointsAvailable", 400}, {"orderPointsSpent", 120.5},
               {"orderPointsEarned", 35}, {"promotionsApplied", 2}, {"bonusEarnEnabled", true},
               {"loyaltyEnabled", true}};
  Json order{{"orderItems", lines}, {"id", "4f8a-11"}, {"number", "A-117"}, {"loyalty", loyalty},
             {"client", {{"name", "Анна"}, {"surname", "Иванова"}, {"phoneNumber", "+79990000000"},
                         {"cardNumber", "0042"}, {"imageUrl", pictures + "guest.png"}}},
             {"discountAmount", 150.25}, {"status", "New"}};
  Json context{{"terminalId", "b1c2d3"}, {"greetingText", "Добро пожаловать"}, {"roundingRule", "Down"},
               {"greetingPromoImages", {pictures + "g1.png", pictures + "g2.png"}},
               {"currentIikoScreen", "OrderEditScreen"}, {"orderOpened", true}, {"order", order}};
  return context;
}


QByteArray createTaskMessage(const std::string& to, Json context, int index) {
  // Overwrites whatever terminal the context named. The context is a by-value parameter, so the
  // caller's own is untouched, and this must come before the move into the payload below.
  context["terminalId"] = kBenchPluginTerminal;
  const Json data{{"id", "task-" + std::to_string(index)}, {"terminal_id", to}, {"component_key", "vistel-app"},
                  {"relative_expiration", 60},           {"method", "vistel_update_context"}, {"payload", std::move(context)}};
  return QByteArray::fromStdString(Json{{"method", "create_task"}, {"data", data}}.dump());
}

Percentiles percentiles(std::vector<double> sample) {
  std::sort(sample.begin(), sample.end());
  auto at = [&sample](double q) {
    // With 10 values, q = 0.50 gives rank 5, index 4, and q = 0.99 gives rank 10, which is the
    // maximum.
    const auto rank = static_cast<size_t>(std::ceil(q * static_cast<double>(sample.size())));
    return sample[std::clamp<size_t>(rank, 1, sample.size()) - 1];
  };
  return {at(0.50), at(0.99), sample.back()};
}

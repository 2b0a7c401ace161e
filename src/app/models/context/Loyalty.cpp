/*
 * Reads and writes the loyalty block. Missing texts become empty, missing figures 0 and missing
 * flags false, so later code needs no absence checks. Encoding writes each field even at its
 * default, which means that a block read from an empty object comes back with all its keys.
 */
#include "app/models/context/Loyalty.h"

#include "app/models/context/ModelLists.h"

Loyalty Loyalty::fromJson(const JsonReader& json) {
  json.requireObject();
  Loyalty loyalty;
  loyalty.recommendations = model_lists::read<Recommendation>(json, "recommendations");
  loyalty.promotions = model_lists::read<Promotion>(json, "promotions");
  loyalty.anonymousGreetingText = json.optText("anonymousGreetingText").value_or("");
  loyalty.anonymousLoyaltyText = json.optText("anonymousLoyaltyText").value_or("");
  // The limit of 8,000 lies above the 7,089 characters a QR code can hold, so data shortened to it
  // would still be too long to draw, instead of turning into a readable code with wrong content.
  loyalty.anonymousQrData = json.optText("anonymousQrData", Loyalty::maxQrChars).value_or("");
  loyalty.clientGreetingMessage = json.optText("clientGreetingMessage").value_or("");
  loyalty.clientPointsTotal = json.optInteger("clientPointsTotal").value_or(0);
  loyalty.clientPointsAvailable = json.optInteger("clientPointsAvailable").value_or(0);
  // Read as a number and not as an integer, so that 12.5 points keep their fraction;
  // Order::pointsSpent() turns it into a decimal.
  loyalty.orderPointsSpent = json.optNumber("orderPointsSpent").value_or(0);
  loyalty.orderPointsEarned = json.optInteger("orderPointsEarned").value_or(0);
  loyalty.promotionsApplied = json.optInteger("promotionsApplied").value_or(0);
  loyalty.bonusEarnEnabled = json.optBool("bonusEarnEnabled").value_or(false);
  loyalty.loyaltyEnabled = json.optBool("loyaltyEnabled").value_or(false);
  return loyalty;
}

Json Loyalty::toJson() const {
  return Json{{"recommendations", model_lists::write(recommendations)},
              {"promotions", model_lists::write(promotions)},
              {"anonymousGreetingText", anonymousGreetingText},
              {"anonymousLoyaltyText", anonymousLoyaltyText},
              {"anonymousQrData", anonymousQrData},
              {"clientGreetingMessage", clientGreetingMessage},
              {"clientPointsTotal", clientPointsTotal},
              {"clientPointsAvailable", clientPointsAvailable},
              {"orderPointsSpent", orderPointsSpent},
              {"orderPointsEarned", orderPointsEarned},
              {"promotionsApplied", promotionsApplied},
              {"bonusEarnEnabled", bonusEarnEnabled},
              {"loyaltyEnabled", loyaltyEnabled}};
}

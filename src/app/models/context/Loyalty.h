#pragma once

#include "app/models/context/Promotion.h"
#include "app/models/context/Recommendation.h"

#include <cstdint>

// The loyalty block of the order.
struct Loyalty {
  // A QR code holds at most 7,089 characters: longer data is refused when drawn anyway.
  static constexpr size_t maxQrChars = 8000;

  std::vector<Recommendation> recommendations;
  std::vector<Promotion> promotions;
  std::string anonymousGreetingText;
  std::string anonymousLoyaltyText;
  std::string anonymousQrData;
  std::string clientGreetingMessage;
  // The initialisers here matter: an Order whose JSON has no loyalty block keeps a default
  // Loyalty, which would otherwise hold indeterminate numbers.
  int64_t clientPointsTotal = 0;
  int64_t clientPointsAvailable = 0;
  double orderPointsSpent = 0;  // the one fractional points figure
  int64_t orderPointsEarned = 0;
  int64_t promotionsApplied = 0;
  bool bonusEarnEnabled = false;
  bool loyaltyEnabled = false;

  static Loyalty fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const Loyalty&) const = default;
};

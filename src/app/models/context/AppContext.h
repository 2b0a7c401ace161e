#pragma once

#include "app/models/context/Order.h"
#include "app/models/context/RoundingRule.h"
#include "support/libs/json/JsonBodyParser.h"

#include <optional>
#include <string_view>

// Everything the display shows about the guest and the order in progress. Replaced
// whole by each update from the terminal, never edited.
struct AppContext {
  // Bounds for context text taken from outside; an order context is a few kilobytes.
  static constexpr JsonBodyLimits textLimits{4 * 1024 * 1024, 64, 1000};

  std::optional<std::string> terminalId;
  std::optional<std::string> greetingText;
  std::optional<std::string> greetingLogoImage;
  std::vector<std::string> greetingPromoImages;
  std::optional<std::string> currentIikoScreen;
  std::optional<bool> orderOpened;
  std::optional<Order> order;
  RoundingRule roundingRule = RoundingRule::down;

  static AppContext fromJson(const JsonReader& json);
  // Parses and decodes JSON text within textLimits; failures are JsonDecodeError.
  static AppContext fromText(std::string_view text);
  Json toJson() const;
  // The encoding with the guest's phone and card numbers masked: the log form.
  Json toLogJson() const;
  std::string toLogString() const;
  bool isPaymentScreen() const { return currentIikoScreen == "OrderPayScreen"; }
  bool operator==(const AppContext&) const = default;
};

#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// The identified guest.
struct Client {
  std::string name;
  std::string surname;
  std::string phoneNumber;
  std::string cardNumber;
  std::string imageUrl;

  static Client fromJson(const JsonReader& json);
  Json toJson() const;
  // The encoding with the phone and card numbers cut to their last four characters.
  Json toLogJson() const;
  // "***" + the last four characters ("***" alone for four or fewer); "" stays "".
  static std::string maskedNumber(const std::string& number);
  bool operator==(const Client&) const = default;
};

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
  bool operator==(const Client&) const = default;
};

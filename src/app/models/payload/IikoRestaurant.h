#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// The restaurant of the paired terminal; its name is shown to the operator.
struct IikoRestaurant {
  std::string name;
  std::string companyName;
  std::string address;

  static IikoRestaurant fromJson(const JsonReader& json);
  Json toJson() const;
  bool operator==(const IikoRestaurant&) const = default;
};

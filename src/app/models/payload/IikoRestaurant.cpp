/*
 * Maps the restaurant to and from flat JSON; the decoder fills three strings by position, so their
 * order matters.
 */
#include "app/models/payload/IikoRestaurant.h"

IikoRestaurant IikoRestaurant::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.string("name"), json.string("company_name"), json.string("address")};
}

Json IikoRestaurant::toJson() const {
  return Json{{"name", name}, {"company_name", companyName}, {"address", address}};
}

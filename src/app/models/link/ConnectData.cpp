/*
 * Wraps the encoded attributes, in vector order, in one object.
 */
#include "app/models/link/ConnectData.h"

Json ConnectData::toJson() const {
  // Starts as an array so that no attributes encode as [], not null.
  Json list = Json::array();
  for (const auto& attribute : attributes) list.push_back(attribute.toJson());
  return Json{{"attributes", std::move(list)}};
}

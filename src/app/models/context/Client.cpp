#include "app/models/context/Client.h"

#include <vector>

Client Client::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.optString("name").value_or(""), json.optString("surname").value_or(""),
          json.optString("phoneNumber").value_or(""), json.optString("cardNumber").value_or(""),
          json.optString("imageUrl").value_or("")};
}

std::string Client::maskedNumber(const std::string& number) {
  if (number.empty()) return number;
  // Counted in characters, not bytes, so a multi-byte character is never split.
  std::vector<size_t> starts;
  for (size_t i = 0; i < number.size(); ++i)
    if ((static_cast<unsigned char>(number[i]) & 0xC0) != 0x80) starts.push_back(i);
  if (starts.size() <= 4) return "***";
  return "***" + number.substr(starts[starts.size() - 4]);
}

Json Client::toLogJson() const {
  Json json = toJson();
  json["phoneNumber"] = maskedNumber(phoneNumber);
  json["cardNumber"] = maskedNumber(cardNumber);
  return json;
}

Json Client::toJson() const {
  return Json{{"name", name},
              {"surname", surname},
              {"phoneNumber", phoneNumber},
              {"cardNumber", cardNumber},
              {"imageUrl", imageUrl}};
}

/*
 * Reads and writes the guest, with missing fields read as empty strings.
 */
#include "app/models/context/Client.h"

#include "support/libs/logger/LogMasking.h"

Client Client::fromJson(const JsonReader& json) {
  json.requireObject();
  // The values fill the struct by position, so their order must match the field order in Client:
  // swapping two strings would still compile.
  return {json.optText("name").value_or(""), json.optText("surname").value_or(""),
          json.optString("phoneNumber").value_or(""), json.optString("cardNumber").value_or(""),
          json.optString("imageUrl").value_or("")};
}

Json Client::toLogJson() const {
  return LogMasking::maskJson(toJson());
}

Json Client::toJson() const {
  return Json{{"name", name},
              {"surname", surname},
              {"phoneNumber", phoneNumber},
              {"cardNumber", cardNumber},
              {"imageUrl", imageUrl}};
}

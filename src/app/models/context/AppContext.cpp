/*
 * Converts the order context between the terminal's JSON and the typed model, and writes a masked
 * form for the log. Text goes through fromText(), which parses it within the limits and passes the
 * result to fromJson(). The log form starts from the full encoding and swaps in the masked guest.
 */
#include "app/models/context/AppContext.h"

#include "app/models/context/ModelLists.h"
#include "support/libs/json/JsonBodyParser.h"
#include "support/libs/json/JsonDecodeNotes.h"

AppContext AppContext::fromJson(const JsonReader& json) {
  json.requireObject();
  AppContext context;
  context.terminalId = json.optString("terminalId");
  context.greetingText = json.optText("greetingText");
  context.greetingLogoImage = json.optString("greetingLogoImage");
  context.greetingPromoImages = model_lists::readStrings(json, "greetingPromoImages");
  context.currentIikoScreen = json.optString("currentIikoScreen");
  // Stays optional, so a missing flag remains distinct from false.
  context.orderOpened = json.optBool("orderOpened");
  if (auto order = json.optObject("order")) context.order = Order::fromJson(*order);
  context.roundingRule = rounding_rule::fromJson(json.at("roundingRule"));
  return context;
}

AppContext AppContext::fromText(std::string_view text) {
  JsonBodyReport report;
  const Json json = JsonBodyParser::parse(text, textLimits, &report);
  // Replaced characters are added to the notes only when a collector is current; otherwise the
  // count is dropped.
  if (JsonDecodeNotes* notes = JsonDecodeNotes::current()) notes->charactersReplaced += report.replacedCharacters;
  return fromJson(JsonReader(json));
}

Json AppContext::toJson() const {
  Json json = Json::object();
  // Absent optionals leave their key out instead of writing null.
  if (terminalId) json["terminalId"] = *terminalId;
  if (greetingText) json["greetingText"] = *greetingText;
  if (greetingLogoImage) json["greetingLogoImage"] = *greetingLogoImage;
  json["roundingRule"] = rounding_rule::toJson(roundingRule);
  json["greetingPromoImages"] = greetingPromoImages;
  if (currentIikoScreen) json["currentIikoScreen"] = *currentIikoScreen;
  if (orderOpened) json["orderOpened"] = *orderOpened;
  if (order) json["order"] = order->toJson();
  return json;
}

Json AppContext::toLogJson() const {
  Json json = toJson();
  // Order::toJson() has already written the unmasked client, and this overwrites it.
  if (order && order->client) json["order"]["client"] = order->client->toLogJson();
  return json;
}

std::string AppContext::toLogString() const {
  // Gives one line without indentation; invalid UTF-8 is replaced, where the default handler would
  // throw.
  return toLogJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

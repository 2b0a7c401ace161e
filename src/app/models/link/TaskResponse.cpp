/*
 * Decodes the task reply and reads its result in one of two ways. The result is kept raw because
 * its shape depends on the outcome: resultContext decodes it as an order context, errorMessage
 * turns it into text. Neither looks at status, so the caller has to choose between them with
 * isCompleted.
 */
#include "app/models/link/TaskResponse.h"

namespace {

std::string jsonText(const Json& value) { return value.dump(-1, ' ', false, Json::error_handler_t::replace); }

}  // namespace

TaskResponse TaskResponse::fromJson(const JsonReader& json) {
  json.requireObject();
  TaskResponse response;
  response.id = json.string("id");
  response.terminalId = json.string("terminal_id");
  response.componentKey = json.string("component_key");
  response.relativeExpiration = json.integer("relative_expiration");
  response.method = json.string("method");
  if (auto payload = json.optObject("payload")) response.payload = payload->value();
  response.status = json.integer("status");
  if (json.has("result")) response.result = json.value()["result"];
  response.updatedAt = json.string("updated_at");
  response.createdAt = json.string("created_at");
  return response;
}

Json TaskResponse::toJson() const {
  Json json{{"id", id},
            {"terminal_id", terminalId},
            {"component_key", componentKey},
            {"relative_expiration", relativeExpiration},
            {"method", method}};
  // payload and result are written just when held, so an absent one stays absent.
  if (payload) json["payload"] = *payload;
  json["status"] = status;
  if (result) json["result"] = *result;
  json["updated_at"] = updatedAt;
  json["created_at"] = createdAt;
  return json;
}

std::string TaskResponse::toLogString() const { return jsonText(toJson()); }

std::optional<AppContext> TaskResponse::resultContext() const {
  // An absent result and a stored JSON null both count as no context.
  if (!result || result->is_null()) return std::nullopt;
  return AppContext::fromJson(JsonReader(*result, "result"));
}

// For example "busy" gives busy, {"message":"no seat"} gives no seat, {"message":{"code":5}} gives
// {"code":5}, and {"code":7} comes back whole as text.
std::optional<std::string> TaskResponse::errorMessage() const {
  if (!result || result->is_null()) return std::nullopt;
  if (result->is_string()) return result->get<std::string>();
  if (result->is_object() && result->contains("message")) {
    // On a const Json, [] needs an existing key, which the contains check above ensures.
    const Json& message = (*result)["message"];
    if (message.is_null()) return std::nullopt;
    if (message.is_string()) return message.get<std::string>();
    return jsonText(message);
  }
  return jsonText(*result);
}

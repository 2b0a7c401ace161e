/*
 * Decodes a published task with its order context and encodes it again, in full or for the log.
 * The creation time has a reader of its own, so that code needing just the time can call it
 * without decoding the context.
 */
#include "app/models/link/CreateTaskData.h"

std::optional<Instant> CreateTaskData::readCreatedAt(const JsonReader& json) {
  const JsonReader child = json.at("created_at");
  if (child.isNull()) return std::nullopt;
  const auto instant = iso8601::parse(child.asString());
  // Text that does not parse fails the whole decode, unlike a null, which counts as no time.
  if (!instant) child.failValue("is not an ISO 8601 date-time");
  return instant;
}

CreateTaskData CreateTaskData::fromJson(const JsonReader& json) {
  json.requireObject();
  CreateTaskData task;
  task.id = json.optString("id").value_or("");
  task.terminalId = json.optString("terminal_id").value_or("");
  task.componentKey = json.optString("component_key").value_or("");
  task.relativeExpiration = json.optInteger("relative_expiration").value_or(0);
  task.method = json.optString("method").value_or("");
  task.payload = AppContext::fromJson(json.object("payload"));
  task.createdAt = readCreatedAt(json);
  return task;
}

Json CreateTaskData::toLogJson() const {
  Json json = toJson();
  // Replaces the full context that toJson() has just written.
  json["payload"] = payload.toLogJson();
  return json;
}

Json CreateTaskData::toJson() const {
  Json json{{"id", id},
            {"terminal_id", terminalId},
            {"component_key", componentKey},
            {"relative_expiration", relativeExpiration},
            {"method", method},
            {"payload", payload.toJson()}};
  // Without a time the key is left out instead of being written as null or "".
  if (createdAt) json["created_at"] = iso8601::formatUtc(*createdAt);
  return json;
}

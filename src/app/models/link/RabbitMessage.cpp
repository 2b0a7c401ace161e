/*
 * Decodes a queue message into the type its method calls for, and encodes it again in full or for
 * the log. fromBody parses the text and hands it to fromJson, which picks the alternative of data.
 * The other methods go by the alternative held, so an unknown method has no addressee.
 */
#include "app/models/link/RabbitMessage.h"

#include "support/libs/json/JsonDecodeNotes.h"

RabbitMessage RabbitMessage::fromJson(const JsonReader& json) {
  json.requireObject();
  RabbitMessage message;
  message.method = json.string("method");
  const JsonReader data = json.object("data");
  if (message.method == createTaskMethod) message.data = CreateTaskData::fromJson(data);
  else if (message.method == updateConfigMethod) message.data = UpdateConfigData::fromJson(data);
  else message.data = data.value();
  return message;
}

RabbitMessage RabbitMessage::fromBody(std::string_view body) {
  JsonBodyReport report;
  const Json json = JsonBodyParser::parse(body, bodyLimits, &report);
  // Repairs are added up only while the caller has a JsonDecodeNotes in effect.
  if (JsonDecodeNotes* notes = JsonDecodeNotes::current()) notes->charactersReplaced += report.replacedCharacters;
  return fromJson(JsonReader(json));
}

Json RabbitMessage::toJson() const {
  Json encoded = std::visit(
      [](const auto& value) -> Json {
        // decay_t drops const and the reference; without it Json would not match, and the raw
        // value has no toJson() to call.
        if constexpr (std::is_same_v<std::decay_t<decltype(value)>, Json>) return value;
        else return value.toJson();
      },
      data);
  return Json{{"method", method}, {"data", std::move(encoded)}};
}

std::string RabbitMessage::toLogString() const {
  Json json = toJson();
  // data holds one alternative, so at most one of these two replacements happens.
  if (const auto* update = updateConfig()) json["data"] = update->toLogJson();
  if (const auto* task = createTask()) json["data"] = task->toLogJson();
  // With the replace handler, invalid UTF-8 becomes a replacement character; the default handler
  // would throw while logging.
  return json.dump(-1, ' ', false, Json::error_handler_t::replace);
}

bool RabbitMessage::isVistelUpdateContext() const {
  const auto* task = createTask();
  return task && task->isVistelUpdateContext();
}

std::string RabbitMessage::addresseeTerminalId() const {
  if (const auto* task = createTask()) return task->terminalId;
  if (const auto* update = updateConfig()) return update->terminalId;
  return {};
}

std::string RabbitMessage::addresseeComponent() const {
  if (const auto* task = createTask()) return task->componentKey;
  if (const auto* update = updateConfig()) return update->key;
  return {};
}

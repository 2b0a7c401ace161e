/*
 * Decodes the connect reply and encodes it either whole or in a log form. The nested
 * configurations decode themselves, while the two lists stay raw JSON after a type check. Both
 * encoders share one layout and differ just in the nested encoders they call, so a new field has
 * to be added to both.
 */
#include "app/models/link/ConnectResponse.h"

namespace {

// A null value is reported as missing, other values such as {} or "x" as having the wrong type.
Json requiredArray(const JsonReader& json, const char* key) {
  const JsonReader child = json.at(key);
  if (!child.value().is_array())
    child.isNull() ? child.fail("is missing") : child.failValue("is not an array");
  return child.value();
}

}  // namespace

ConnectResponse ConnectResponse::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.string("id"),
          json.integer("number"),
          RabbitMQConfig::fromJson(json.object("rabbit_mq_config")),
          TerminalConfig::fromJson(json.object("config")),
          requiredArray(json, "attributes"),
          requiredArray(json, "tasks")};
}

Json ConnectResponse::toJson() const {
  return Json{{"id", id},         {"number", number},         {"rabbit_mq_config", rabbitMqConfig.toJson()},
              {"config", config.toJson()}, {"attributes", attributes}, {"tasks", tasks}};
}

Json ConnectResponse::toLogJson() const {
  return Json{{"id", id},         {"number", number},         {"rabbit_mq_config", rabbitMqConfig.toLogJson()},
              {"config", config.toLogJson()}, {"attributes", attributes}, {"tasks", tasks}};
}

std::string ConnectResponse::toLogString() const {
  // Invalid UTF-8 is replaced, as dump would otherwise throw on it while logging.
  return toLogJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

ConnectResponse ConnectResponse::copyWith(TerminalConfig newConfig) const {
  ConnectResponse copy = *this;
  copy.config = std::move(newConfig);
  return copy;
}

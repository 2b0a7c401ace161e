/*
 * Maps the broker credentials to and from a flat JSON object of texts.
 */
#include "app/models/link/RabbitMQConfig.h"

// Filled by position: all five are strings, so a wrong order would still compile.
RabbitMQConfig RabbitMQConfig::fromJson(const JsonReader& json) {
  json.requireObject();
  return {json.string("user"), json.string("password"), json.string("vhost"), json.string("host"), json.string("port")};
}

Json RabbitMQConfig::toJson() const {
  return Json{{"user", user}, {"password", password}, {"vhost", vhost}, {"host", host}, {"port", port}};
}

// Lists its members itself, so a new field has to be added here as well to be logged.
Json RabbitMQConfig::toLogJson() const {
  return Json{{"user", user}, {"vhost", vhost}, {"host", host}, {"port", port}};
}

std::string RabbitMQConfig::toLogString() const {
  return toLogJson().dump(-1, ' ', false, Json::error_handler_t::replace);
}

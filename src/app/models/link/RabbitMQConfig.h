#pragma once

#include "support/libs/json/JsonReader.h"

#include <string>

// Broker credentials for the live update channel. "port" stays text; the channel parses it.
struct RabbitMQConfig {
  std::string user;
  std::string password;
  std::string vhost;
  std::string host;
  std::string port;

  static RabbitMQConfig fromJson(const JsonReader& json);
  Json toJson() const;
  // The encoding without "password".
  Json toLogJson() const;
  std::string toLogString() const;
  bool operator==(const RabbitMQConfig&) const = default;
};
